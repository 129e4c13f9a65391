/*
 * Holds the GLSL text of the renderer's programs and puts together the full source of one shader
 * stage from it. The bodies carry no version line, so one text serves desktop GL and GLES: Build
 * sets the version, the precision lines and the defines in front. SurfaceDefines turns a feature
 * mask into define lines in the form Build takes, which is how one surface body yields many
 * programs. The accessors pair a vertex body with a fragment body under a name, and All reaches
 * the same pairs by index. Nothing here calls GL. Stages are joined by variable names, so an "out"
 * in a vertex body and its "in" must change together.
 */
#include "platform/render/gl/ShaderSource.h"

namespace eng::gl {

// The order of the parts is fixed by GLSL: the version directive has to come before everything but
// blanks and comments, and the defines have to precede the body whose #ifdef lines test them. The
// defines text must be empty or end with a line break, because the next directive is appended
// straight after it and has to start its own line. The body must be a null-terminated string.
std::string ShaderSource::Build(GlslTarget target, ShaderStage stage, const char* body,
                                const std::string& defines) {
    std::string s;
    if (target == GlslTarget::Desktop330) {
        s = "#version 330 core\n";
    } else {
        s = "#version 300 es\n";
        (void)stage;  // both stages get the same precision lines
        // ES gives a fragment shader no default precision for float, and gives sampler2DShadow
        // none in either stage, so the surface shader would not compile there without these lines.
        // World positions and shadow depths need highp: mediump can be a 16-bit float, too coarse
        // for a position a few hundred metres out. Other sampler types, such as the sky's
        // samplerCube, keep the language's own default.
        s += "precision highp float;\nprecision highp int;\nprecision highp sampler2DShadow;\nprecision "
             "mediump sampler2D;\n";
    }
    s += defines;
    s += "#line 1\n";
    s += body;
    return s;
}

// Bit i of the mask switches on the name at index i, and the count of local lights is a small
// number held in a field of its own in the same mask. For example 137 is 1 + 8 + 128, bits 0, 3
// and 7, and gives LIT, SMOOTH and FOG_EXP, each on its own line. A mask of 0 gives an empty
// string: an unlit, untextured surface without fog.
std::string ShaderSource::SurfaceDefines(unsigned features) {
    // The position in this table is the bit number, so the order must follow the SurfaceFeature
    // bits. A name put in the middle would shift those after it, and the shaders would still
    // compile, only with other features than the caller asked for. The light count's field must
    // lie outside the bits named here, or a count would also switch on a feature.
    static const char* const kNames[] = {
        "LIT",        "TEXTURED", "GROUND",   "SMOOTH", "SHADOW_HARD", "SHADOW_FILTERED",
        "FOG_LINEAR", "FOG_EXP",  "FOG_EXP2", "PAINT"};
    std::string s;
    for (unsigned i = 0; i < sizeof(kNames) / sizeof(kNames[0]); ++i)
        if (features & (1u << i)) s += std::string("#define ") + kNames[i] + "\n";
    // The define carries a value, not just a switch: it is the bound of the loop in LocalLight, so
    // a field value of 3 makes the shader read lights 0 to 2. It must not exceed 4, the size of
    // the uLocal arrays. With no lights the name stays undefined and the whole function drops out
    // of the program.
    if (unsigned lights = (features & SurfaceFeature::LocalLights) >> SurfaceFeature::LocalLightsShift)
        s += "#define LOCAL_LIGHTS " + std::to_string(lights) + "\n";
    return s;
}

// ---- Surfaces ---------------------------------------------------------------------------------

// Faces are flat, so their light is the same over the whole triangle: it is worked out per
// vertex and taken from each triangle's provoking vertex (which carries the face normal).
// Pixels only add the shadow, the texture and the fog. Smooth meshes (height fields) carry a
// normal per corner instead: with SMOOTH each corner is lit from its own normal and the light
// is blended across the triangle (the ground covers most of the picture, so its pixels stay
// cheap); only the local lights (headlights) use the blended normal per pixel.
//
// Each draw's program is built for what it needs (SurfaceFeature: the defines below), not one
// program that tests uniforms per pixel: a software rasteriser runs both sides of every branch
// under a mask, so a feature a draw does not use would still cost its every pixel.
static const char* kSurfaceVertex = R"(
#ifdef SMOOTH
#define FACE smooth
#else
#define FACE flat
#endif
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
// Per instance: the model matrix by columns and the normal matrix by columns.
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec3 iNormal0;
layout(location = 8) in vec3 iNormal1;
layout(location = 9) in vec3 iNormal2;
layout(location = 10) in vec2 aPaint;  // ground: the weights of its two paints, (0, 0) elsewhere
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform vec2 uTiling;
uniform vec3 uLightDir;      // direction the light travels
uniform vec3 uLightColor;    // colour times intensity
uniform vec3 uAmbientSky;
uniform vec3 uAmbientEquator;
uniform vec3 uAmbientGround;
out vec3 vWorldPos;
out vec2 vUv;
out vec4 vLightPos;
FACE out vec3 vAmbient;      // light that shadows do not take away
FACE out vec3 vDirect;       // the sun's light on this face
FACE out float vNdl;
FACE out vec3 vNormal;
out vec2 vPaint;
void main() {
    vec4 world = mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0);
    vWorldPos = world.xyz;
    vUv = aUv * uTiling;
    vLightPos = uLightViewProjection * world;
    vec3 n = normalize(mat3(iNormal0, iNormal1, iNormal2) * aNormal);
    float ndl = max(dot(n, -uLightDir), 0.0);
    vNdl = ndl;
    vNormal = n;
    vPaint = aPaint;
#ifdef LIT
    vAmbient = n.y >= 0.0 ? mix(uAmbientEquator, uAmbientSky, n.y) : mix(uAmbientEquator, uAmbientGround, -n.y);
    vDirect = uLightColor * ndl;
#else
    vAmbient = vec3(1.0);
    vDirect = vec3(0.0);
#endif
    gl_Position = uViewProjection * world;
}
)";

// The ground layers go on in a fixed order: base, high ground, paint, then steep, so a cliff
// covers paint. With the default slopes of 30 and 45 degrees uSteepRange is about 0.134 to 0.293;
// a normal.y of 0.8 gives 0.2 and a steep share of about 0.37. Points outside the shadow map count
// as lit. The depth bias grows from 0.0015 facing the sun to 0.0045 edge on, against faces
// shadowing themselves. A local light falls to a quarter at half its range. Linear fog from 100 to
// 300 keeps 0.75 of the colour at 150.
static const char* kSurfaceFragment = R"(
#ifdef SMOOTH
#define FACE smooth
#else
#define FACE flat
#endif
in vec3 vWorldPos;
in vec2 vUv;
in vec4 vLightPos;
FACE in vec3 vAmbient;
FACE in vec3 vDirect;
FACE in float vNdl;
FACE in vec3 vNormal;
in vec2 vPaint;
// Spot and point lights (LOCAL_LIGHTS of them): position and range; direction and the cosine
// of the cone's half angle (below -1 for a point light); colour times intensity.
uniform vec4 uLocalPos[4];
uniform vec4 uLocalDir[4];
uniform vec3 uLocalColor[4];
uniform vec4 uColor;
uniform sampler2D uTexture;
// Ground: steep faces and high ground take their own colour and grain. Ranges are where the
// blend starts and ends: 1 - normal.y for steepness, world height for high ground.
uniform vec4 uSteepColor;
uniform sampler2D uSteepTexture;
uniform vec2 uSteepRange;
uniform vec4 uHighColor;
uniform sampler2D uHighTexture;
uniform vec2 uHighRange;
// Sand, mud (PAINT): painted where the field's samples say, their weights blended from its corners.
uniform vec4 uPaint1Color;
uniform sampler2D uPaint1Texture;
uniform vec4 uPaint2Color;
uniform sampler2D uPaint2Texture;
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
uniform vec3 uFogParams;     // start, end, density
uniform float uShadowTexel;
uniform sampler2DShadow uShadowMap;
layout(location = 0) out vec4 fragColor;

#if defined(SHADOW_HARD) || defined(SHADOW_FILTERED)
float Shadow(float ndl) {
    vec3 p = vLightPos.xyz / vLightPos.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float bias = 0.0015 + 0.003 * (1.0 - ndl);
    p.z -= bias;
#ifdef SHADOW_HARD
    return texture(uShadowMap, p);
#else
    // Each lookup already blends four comparisons (linear filtering); four lookups one texel
    // from the point soften the edge over about four texels, so the map's steps do not show.
    float o = uShadowTexel;
    float s = texture(uShadowMap, p + vec3(-o, -o, 0.0)) + texture(uShadowMap, p + vec3(o, -o, 0.0)) +
              texture(uShadowMap, p + vec3(-o, o, 0.0)) + texture(uShadowMap, p + vec3(o, o, 0.0));
    return s * 0.25;
#endif
}
#endif

#ifdef LOCAL_LIGHTS
// Headlights graze the road, so the facing term is softened (its square root) or the road
// they light would stay dark a few metres ahead.
vec3 LocalLight(vec3 normal) {
    vec3 sum = vec3(0.0);
    for (int i = 0; i < LOCAL_LIGHTS; ++i) {
        vec3 l = uLocalPos[i].xyz - vWorldPos;
        float d = length(l);
        float range = uLocalPos[i].w;
        if (d >= range) continue;
        l /= max(d, 0.0001);
        float fall = 1.0 - d / range;
        float cone = 1.0;
        float edge = uLocalDir[i].w;
        if (edge > -1.5) cone = smoothstep(edge, mix(edge, 1.0, 0.4), dot(-l, uLocalDir[i].xyz));
        sum += uLocalColor[i] * sqrt(max(dot(normal, l), 0.0)) * fall * fall * cone;
    }
    return sum;
}
#endif

void main() {
    vec4 albedo = uColor;
#ifdef TEXTURED
    albedo *= texture(uTexture, vUv);
#endif
#ifdef GROUND
    float steep = smoothstep(uSteepRange.x, uSteepRange.y, 1.0 - vNormal.y);
    float high = smoothstep(uHighRange.x, uHighRange.y, vWorldPos.y) * (1.0 - steep);
    // Most ground is neither: no lookups there.
    if (high > 0.0) albedo = mix(albedo, uHighColor * texture(uHighTexture, vUv), high);
#endif
#ifdef PAINT
    if (vPaint.x > 0.0) albedo = mix(albedo, uPaint1Color * texture(uPaint1Texture, vUv), vPaint.x);
    if (vPaint.y > 0.0) albedo = mix(albedo, uPaint2Color * texture(uPaint2Texture, vUv), vPaint.y);
#endif
#ifdef GROUND
    if (steep > 0.0) albedo = mix(albedo, uSteepColor * texture(uSteepTexture, vUv), steep);
#endif
    vec3 light = vAmbient;
#if defined(LIT) && (defined(SHADOW_HARD) || defined(SHADOW_FILTERED))
    // Faces turned from the sun get no direct light, so they need no shadow lookup.
    if (vNdl > 0.0 && (vDirect.r + vDirect.g + vDirect.b) > 0.0) light += vDirect * Shadow(vNdl);
#elif defined(LIT)
    light += vDirect;
#endif
#if defined(LIT) && defined(LOCAL_LIGHTS)
#ifdef SMOOTH
    light += LocalLight(normalize(vNormal));
#else
    light += LocalLight(vNormal);
#endif
#endif
    vec3 color = albedo.rgb * light;
#if defined(FOG_LINEAR) || defined(FOG_EXP) || defined(FOG_EXP2)
    float d = length(vWorldPos - uCameraPos);
#if defined(FOG_LINEAR)
    float f = clamp((uFogParams.y - d) / max(uFogParams.y - uFogParams.x, 0.001), 0.0, 1.0);
#elif defined(FOG_EXP)
    float f = exp(-uFogParams.z * d);
#else
    float f = exp(-(uFogParams.z * d) * (uFogParams.z * d));
#endif
    color = mix(uFogColor, color, f);
#endif
    fragColor = vec4(min(color, vec3(1.0)), albedo.a);
}
)";

// ---- Shadow map -------------------------------------------------------------------------------

static const char* kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * (mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0)); }
)";

// The colour is a constant because the result of this pass is the depth, which comes from
// gl_Position alone. With no discard and no depth written by the shader, the GPU can reject hidden
// pixels before running it.
static const char* kShadowFragment = R"(
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// ---- Sky --------------------------------------------------------------------------------------

// One triangle covering the screen at the far plane; opaque geometry drawn first hides it
// through the depth test, so only sky pixels are shaded.
static const char* kFullScreenVertex = R"(
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The sky is baked into a cube map when its material changes (gradient and clouds are the
// costly part), then looked up per pixel by direction; the sun, the stars and the "_Rotation"
// turn are applied in the lookup, so turning the sky costs no bake.
// The sky's full-screen triangle carries the view ray of each corner; rays interpolate
// linearly across the screen, so the pixel only normalises.
static const char* kSkyVertex = R"(
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPos;
out vec3 vRay;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 far = uInverseViewProjection * vec4(p, 1.0, 1.0);
    vRay = far.xyz / far.w - uCameraPos;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The three noise weights add up to 1, so Clouds stays within 0 to 1 and can be held against the
// cover. A cover of 0.5 starts clouds at 0.5 and makes them full at 0.85; the upper edge stays
// above the lower by 0.15 + 0.4 * cover, as smoothstep needs. The 0.12 added to r.y keeps the
// division finite near the horizon, where the last smoothstep fades the clouds out. Exposure is
// left to the lookup, so changing it needs no new bake.
static const char* kSkyBakeFragment = R"(
in vec2 vNdc;
uniform mat3 uFace;         // this face's pixel (x, y, 1) -> direction
uniform vec3 uSkyTint;      // zenith
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec4 uCloudColor;   // alpha: cloud opacity
uniform float uCloudCover;  // 0..1
layout(location = 0) out vec4 fragColor;

float Hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
float Noise(vec2 p) {
    vec2 i = floor(p), f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    return mix(mix(Hash(i), Hash(i + vec2(1.0, 0.0)), u.x), mix(Hash(i + vec2(0.0, 1.0)), Hash(i + vec2(1.0, 1.0)), u.x), u.y);
}
float Clouds(vec2 p) { return Noise(p) * 0.55 + Noise(p * 2.1 + 3.7) * 0.3 + Noise(p * 4.3 + 9.1) * 0.15; }

void main() {
    vec3 r = normalize(uFace * vec3(vNdc, 1.0));
    float y = r.y;
    vec3 color = y >= 0.0 ? mix(uHorizon, uSkyTint, pow(y, 0.45)) : mix(uHorizon, uGround, pow(-y, 0.35));
    if (uCloudCover > 0.0 && y > 0.0) {
        vec2 p = r.xz / (r.y + 0.12) * 1.3;
        float n = Clouds(p);
        float cover = smoothstep(1.0 - uCloudCover, 1.15 - uCloudCover * 0.6, n) * smoothstep(0.0, 0.12, y);
        color = mix(color, uCloudColor.rgb, cover * uCloudColor.a);
    }
    fragColor = vec4(color, 1.0);
}
)";

// The cube map and the stars use the turned direction r, while the sun uses dir and so stays where
// the light is. The turn is about the vertical, so both have the same height y. uSunSize is a
// difference of cosines, not an angle: 0.001 starts the disc at a dot product of 0.999 and fills
// it from 0.9994. At 0 the glow goes too. Fog is mixed in after the exposure, so its colour is not
// scaled; it takes 85% at and below the horizon and nothing from y = 0.22 up.
static const char* kSkyFragment = R"(
in vec3 vRay;
uniform samplerCube uSkyMap;
uniform float uExposure;
uniform vec2 uRotation;     // cosine and sine of the turn about the vertical axis
uniform vec3 uSunDir;       // towards the sun
uniform vec3 uSunColor;
uniform float uSunSize;     // 0: no disc
uniform float uStars;       // 0..1
uniform int uFogMode;
uniform vec3 uFogColor;
layout(location = 0) out vec4 fragColor;

float Hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }

void main() {
    vec3 dir = normalize(vRay);
    float c = uRotation.x, s = uRotation.y;
    vec3 r = vec3(c * dir.x - s * dir.z, dir.y, s * dir.x + c * dir.z);
    float y = dir.y;
    vec3 color = texture(uSkyMap, r).rgb;
    if (uStars > 0.0 && y > 0.0) {
        // Small round stars on a grid of directions, a few cells in a thousand lit.
        vec3 q = r * 160.0;
        vec3 cell = floor(q);
        float h = Hash(cell.xy + cell.z * 17.13);
        float lit = step(1.0 - 0.012 * uStars, h);
        float dotShape = 1.0 - smoothstep(0.08, 0.3, length(fract(q) - 0.5));
        color += vec3(lit * dotShape * smoothstep(0.0, 0.25, y) * (0.6 + 0.4 * fract(h * 37.0)));
    }
    if (uSunSize > 0.0) {
        float d = dot(dir, normalize(uSunDir));
        float disc = smoothstep(1.0 - uSunSize, 1.0 - uSunSize * 0.6, d);
        float glow = pow(max(d, 0.0), 48.0) * 0.35;
        color += uSunColor * (disc + glow);
    }
    color *= uExposure;
    if (uFogMode != 0) color = mix(color, uFogColor, (1.0 - smoothstep(0.0, 0.22, y)) * 0.85);
    fragColor = vec4(min(color, vec3(1.0)), 1.0);
}
)";

// ---- Rain ---------------------------------------------------------------------------------------

static const char* kRainFragment = R"(
in vec2 vNdc;
uniform vec2 uResolution;
uniform vec2 uOrigin;
uniform float uTime;
uniform float uIntensity;
uniform float uSpeed;
uniform float uAngle;
uniform vec4 uTint;
uniform float uDarken;
layout(location = 0) out vec4 fragColor;

float Hash(vec2 p) { return fract(sin(dot(p, vec2(41.3, 289.1))) * 43758.5453); }

float Layer(vec2 p, float columns, float length, float speed, float seed) {
    float x = p.x * columns;
    float col = floor(x);
    float r = Hash(vec2(col, seed));
    float y = p.y * 3.0 + uTime * speed * (0.8 + 0.4 * r) + r * 13.0;
    float drop = floor(y);
    float present = step(Hash(vec2(col, drop + seed)), uIntensity);
    float t = fract(y);
    float along = smoothstep(0.0, length * 0.3, t) * (1.0 - smoothstep(length * 0.6, length, t));
    float across = 1.0 - smoothstep(0.04, 0.16, abs(fract(x) - 0.5));
    return present * along * across;
}

void main() {
    vec2 p = (gl_FragCoord.xy - uOrigin) / uResolution.y;
    float c = cos(uAngle), s = sin(uAngle);
    p = vec2(c * p.x - s * p.y, s * p.x + c * p.y);
    // Three depths: a few long drops close to the lens, the main fall, and a fine far haze.
    float streak = Layer(p * 0.6, 34.0, 0.45, uSpeed * 4.0, 3.0) * 0.8 + Layer(p, 70.0, 0.35, uSpeed * 3.0, 1.0) * 0.9 +
                   Layer(p * 1.7, 110.0, 0.25, uSpeed * 2.2, 7.0) * 0.6;
    float a = clamp(streak * uTint.a, 0.0, 1.0);
    // The wash is heavier towards the top of the picture: an overcast sky, a clearer road.
    float h = clamp(gl_FragCoord.y - uOrigin.y, 0.0, uResolution.y) / uResolution.y;
    float wash_a = uDarken * (0.75 + 0.5 * h);
    float alpha = clamp(a + wash_a * (1.0 - a), 0.0, 1.0);
    vec3 wash = vec3(0.30, 0.33, 0.37);
    vec3 color = (uTint.rgb * a + wash * wash_a * (1.0 - a)) / max(alpha, 0.001);
    fragColor = vec4(color, alpha);
}
)";

// ---- Interface ----------------------------------------------------------------------------------

static const char* kUiVertex = R"(
layout(location = 0) in vec2 aPosition;   // pixels, origin top left
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;      // 0..1 across the element, origin bottom left
layout(location = 4) in vec4 aFill;       // method, amount, origin, clockwise
layout(location = 5) in vec4 aShape;      // width, height (pixels), corner radius, outline width
layout(location = 6) in vec4 aOutline;    // outline colour
layout(location = 7) in float aGradient;  // -1..1, top lighter when > 0
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
out vec4 vFill;
out vec4 vShape;
out vec4 vOutline;
out float vGradient;
void main() {
    vUv = aUv;
    vColor = aColor;
    vLocal = aLocal;
    vFill = aFill;
    vShape = aShape;
    vOutline = aOutline;
    vGradient = aGradient;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// Output is straight alpha, for text as well, which returns before gradient and shape are looked
// at. Radial fill measures the angle from the origin side: with origin 2, clockwise and amount
// 0.25, the upper right diagonal lies at an eighth of a turn and shows, the lower right one at
// three eighths and is dropped. The radius is held to half the shorter side, so 50 on a 100 by 40
// box becomes 20. The outline lies inside the edge: at width 2 it gives way to the fill between
// 1.5 and 2.5 pixels in.
static const char* kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
in vec4 vFill;
in vec4 vShape;
in vec4 vOutline;
in float vGradient;
uniform sampler2D uTexture;
uniform int uAlphaOnly;     // text: the texture's alpha shapes the colour
layout(location = 0) out vec4 fragColor;
const float kTau = 6.2831853;

// Fill methods: 0 none, 1 horizontal, 2 vertical, 3 radial 360 (origin 0 bottom, 1 right,
// 2 top, 3 left; clockwise when vFill.w > 0.5).
bool Hidden() {
    int method = int(vFill.x + 0.5);
    float amount = vFill.y;
    int origin = int(vFill.z + 0.5);
    if (method == 0) return false;
    if (amount >= 1.0) return false;
    if (amount <= 0.0) return true;
    if (method == 1) return origin == 1 ? vLocal.x < 1.0 - amount : vLocal.x > amount;
    if (method == 2) return origin == 1 ? vLocal.y < 1.0 - amount : vLocal.y > amount;
    vec2 d = vLocal - 0.5;
    float start = origin == 0 ? -1.5707963 : origin == 1 ? 0.0 : origin == 2 ? 1.5707963 : 3.1415926;
    float a = atan(d.y, d.x) - start;
    if (vFill.w > 0.5) a = -a;
    a = mod(a + kTau, kTau);
    return a > amount * kTau;
}

void main() {
    if (Hidden()) discard;
    vec4 t = texture(uTexture, vUv);
    if (uAlphaOnly == 1) {
        fragColor = vec4(vColor.rgb, vColor.a * t.a);
        return;
    }
    vec4 c = vColor * t;
    if (vGradient != 0.0) c.rgb *= 1.0 + vGradient * (vLocal.y - 0.5);
    if (vShape.z > 0.0 || vShape.w > 0.0) {
        // Signed distance to the rounded rectangle, in pixels (negative inside), antialiased
        // over one pixel.
        vec2 hs = vShape.xy * 0.5;
        vec2 p = (vLocal - 0.5) * vShape.xy;
        float r = min(vShape.z, min(hs.x, hs.y));
        vec2 q = abs(p) - hs + r;
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
        if (vShape.w > 0.0) {
            float inner = clamp(0.5 - (d + vShape.w), 0.0, 1.0);
            float o = vOutline.a * (1.0 - inner);
            float a = o + c.a * (1.0 - o);
            c.rgb = (vOutline.rgb * o + c.rgb * c.a * (1.0 - o)) / max(a, 0.001);
            c.a = a;
        }
        c.a *= clamp(0.5 - d, 0.0, 1.0);
    }
    fragColor = vec4(clamp(c.rgb, 0.0, 1.0), c.a);
}
)";

// ---- Particles ----------------------------------------------------------------------------------

static const char* kParticleVertex = R"(
layout(location = 0) in vec3 aCentre;     // world
layout(location = 1) in vec3 aCorner;     // corner -1..1 (x, y), size in metres (z)
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aSpinSoft;   // spin 0..1, softness 0..1
uniform mat4 uViewProjection;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vCorner;
out vec4 vColor;
out vec2 vSpinSoft;
void main() {
    // Each sprite turns by its own angle, so a cloud of them does not look stamped.
    float a = aSpinSoft.x * 6.2831853;
    vec2 c = vec2(aCorner.x * cos(a) - aCorner.y * sin(a), aCorner.x * sin(a) + aCorner.y * cos(a));
    vec3 p = aCentre + (uRight * c.x + uUp * c.y) * (aCorner.z * 0.5);
    vCorner = aCorner.xy;
    vColor = aColor;
    vSpinSoft = aSpinSoft;
    gl_Position = uViewProjection * vec4(p, 1.0);
}
)";

// The two sine terms move the rim by at most 11% either way. Softness is the share of the radius
// that fades: at 0.5 the alpha is half at d = 0.75. Its floor of 0.02 keeps the two smoothstep
// edges apart, since equal edges are undefined in GLSL. uAdditive only leaves out the light and
// the shading; the blend function is GL state and has to be set to match.
static const char* kParticleFragment = R"(
in vec2 vCorner;
in vec4 vColor;
in vec2 vSpinSoft;
uniform vec3 uLight;
uniform int uAdditive;
layout(location = 0) out vec4 fragColor;
void main() {
    float r = length(vCorner);
    // A lumpy rim: a few bulges round the edge, placed by the sprite's spin.
    float ang = atan(vCorner.y, vCorner.x);
    float lump = 1.0 + 0.06 * sin(ang * 5.0 + vSpinSoft.x * 40.0) + 0.05 * sin(ang * 3.0 - vSpinSoft.x * 17.0);
    float d = r * lump;
    float soft = max(vSpinSoft.y, 0.02);
    float a = 1.0 - smoothstep(1.0 - soft, 1.0, d);
    if (a <= 0.0) discard;
    // Lighter at the top and the middle: reads as a round puff, not a flat disc.
    float shade = 0.82 + 0.18 * (1.0 - r) + 0.12 * vCorner.y;
    vec3 c = vColor.rgb * (uAdditive == 1 ? vec3(1.0) : uLight * shade);
    fragColor = vec4(min(c, vec3(1.0)), vColor.a * a);
}
)";

// Both stages must be built with the same defines. Each chooses flat or smooth for FACE by SMOOTH,
// and differing qualifiers on a shared variable keep the program from linking. LIT matters in both
// as well: without it the vertex stage sends an ambient of 1 and no direct light, so the albedo
// comes through unchanged.
const ShaderPair& ShaderSource::Surface() {
    static const ShaderPair p{"surface", kSurfaceVertex, kSurfaceFragment};
    return p;
}
// Uses the same instance attribute locations and the same uLightViewProjection as the surface
// shader. Both must get the same matrix in a frame, or surfaces would compare their depth with a
// map drawn from another view.
const ShaderPair& ShaderSource::Shadow() {
    static const ShaderPair p{"shadow", kShadowVertex, kShadowFragment};
    return p;
}
// Each corner has z and w of 1, which lands at a depth of exactly 1.0, the usual cleared value.
// The depth function therefore has to let equal depths pass (GL_LEQUAL); with GL_LESS no sky would
// appear.
const ShaderPair& ShaderSource::Sky() {
    static const ShaderPair p{"sky", kSkyVertex, kSkyFragment};
    return p;
}
// The full-screen triangle needs no vertex buffer: vertex ids 0, 1 and 2 give the corners (-1,
// -1), (3, -1) and (-1, 3), which cover the whole viewport, so a draw of three vertices is enough.
// One such draw fills one cube face, with uFace choosing which.
const ShaderPair& ShaderSource::SkyBake() {
    static const ShaderPair p{"sky bake", kFullScreenVertex, kSkyBakeFragment};
    return p;
}
// Coordinates are divided by the height alone, so drops keep their shape at any aspect ratio, and
// uOrigin is taken off because gl_FragCoord counts from the framebuffer's corner, not the
// viewport's. Streaks are laid over the grey wash and the sum is divided by the joint alpha, which
// suits straight alpha blending: a streak of 0.5 over a wash of 0.2 gives an alpha of 0.6.
const ShaderPair& ShaderSource::Rain() {
    static const ShaderPair p{"rain", kFullScreenVertex, kRainFragment};
    return p;
}
// The corner is turned first and then spread along uRight and uUp by half the size, so a size of 2
// makes a sprite 2 metres across. Both vectors must have unit length for that to hold. The
// fragment stage gets the corner before the turn.
const ShaderPair& ShaderSource::Particles() {
    static const ShaderPair p{"particles", kParticleVertex, kParticleFragment};
    return p;
}
// A kept layer's tiles: its premultiplied texels as they are, nothing else per pixel.
static const char* kUiLayerVertex = R"(
layout(location = 0) in vec2 aPosition;  // pixels, origin top left
layout(location = 1) in vec2 aUv;
uniform vec2 uScreen;
out vec2 vUv;
void main() {
    vUv = aUv;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// The texels already hold colour times alpha, so the blend must be GL_ONE, GL_ONE_MINUS_SRC_ALPHA.
// Half-transparent white is stored as 0.5 in all four channels; multiplying by its alpha again
// would give 0.25 and darken the layer.
static const char* kUiLayerFragment = R"(
in vec2 vUv;
uniform sampler2D uTexture;
layout(location = 0) out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv);
}
)";

// Reads the texel with the same pixel coordinates as the one being written, without filtering or
// scaling. The picture must therefore be at least as large as the area drawn, since a fetch
// outside the texture has no defined result, and it must be a plain texture, not a multisampled
// one.
static const char* kCopyFragment = R"(
uniform sampler2D uPicture;
layout(location = 0) out vec4 fragColor;
void main() {
    fragColor = texelFetch(uPicture, ivec2(gl_FragCoord.xy), 0);
}
)";

const ShaderPair& ShaderSource::Copy() {
    static const ShaderPair p{"copy", kFullScreenVertex, kCopyFragment};
    return p;
}

const ShaderPair& ShaderSource::UiLayer() {
    static const ShaderPair p{"ui layer", kUiLayerVertex, kUiLayerFragment};
    return p;
}

// The vertex stage turns pixels counted from the top left into clip space, so y = 0 becomes 1 and
// y = uScreen.y becomes -1. aLocal runs the other way, from the bottom, which is what makes a
// positive gradient lighter at the top.
const ShaderPair& ShaderSource::Ui() {
    static const ShaderPair p{"ui", kUiVertex, kUiFragment};
    return p;
}
// Lets a caller go through the programs without knowing their number: count up from 0 until the
// result is null. A new pair has to take the next free index, as a gap would end such a loop
// early. The pointers refer to function statics, made on first use and valid until the program
// exits.
const ShaderPair* ShaderSource::All(int index) {
    switch (index) {
        case 0:
            return &Surface();
        case 1:
            return &Shadow();
        case 2:
            return &Sky();
        case 3:
            return &Rain();
        case 4:
            return &Ui();
        case 5:
            return &SkyBake();
        case 6:
            return &Particles();
        case 7:
            return &UiLayer();
        case 8:
            return &Copy();
        default:
            return nullptr;
    }
}

}  // namespace eng::gl
