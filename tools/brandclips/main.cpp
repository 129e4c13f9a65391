// supplyrun_brandclips: draws the five brand splash clips (logo, name, fade in and out) and
// encodes them as MP4 into a folder (assets/video by default).
//
//   supplyrun_brandclips [folder]
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "Canvas.h"
#include "Mp4Writer.h"

namespace {

using brand::Canvas;
using brand::Rgb;

// Draws each brand's clip frame by frame in memory and hands the pixels to an MP4 writer. main
// opens one font, then calls MakeClip for each row of the brand table. MakeClip paints background,
// logo and name on a new canvas per frame and darkens the result for the fades. The logos are
// functions of clip progress alone, so a frame does not depend on the one before it.
constexpr int kWidth = 640, kHeight = 360, kFps = 25;
constexpr double kSeconds = 2.6;
// Nothing is drawn without this font: main stops with exit code 1 if it cannot be opened.
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

struct Brand {
    const char* file;
    const char* name;
    Rgb top, bottom, logo, accent;
    // t is the progress through the clip from 0 to just under 1, not seconds. The brand is passed
    // back in for its colours.
    void (*drawLogo)(Canvas&, float cx, float cy, float size, float t, const Brand&);
};

// Ardent: a flame.
void Flame(Canvas& c, float cx, float cy, float s, float t, const Brand& b) {
    // Moves only the two tips: at size 80 the outer one, 60 px above the centre, sways by 2.4 px.
    float flicker = 1 + 0.04f * std::sin(t * 40);
    c.Shape([&](float x, float y) { return brand::CircleSdf(x, y, cx, cy + s * 0.25f, s * 0.45f); }, b.logo);
    c.Shape(
        [&](float x, float y) {
            return brand::TriangleSdf(x, y, cx - s * 0.44f, cy + s * 0.15f, cx + s * 0.44f, cy + s * 0.15f,
                                      cx, cy - s * 0.75f * flicker);
        },
        b.logo);
    // The inner flame comes last because later shapes cover earlier ones.
    c.Shape([&](float x, float y) { return brand::CircleSdf(x, y, cx, cy + s * 0.3f, s * 0.2f); }, b.accent);
    c.Shape(
        [&](float x, float y) {
            return brand::TriangleSdf(x, y, cx - s * 0.19f, cy + s * 0.25f, cx + s * 0.19f, cy + s * 0.25f,
                                      cx, cy - s * 0.2f * flicker);
        },
        b.accent);
}

// BRK: three stacked bricks sliding into place.
void Bricks(Canvas& c, float cx, float cy, float s, float t, const Brand& b) {
    for (int row = 0; row < 3; ++row) {
        // Each row starts 0.4 / 3 of the clip after the one before: row 0 settles over t = 0 to
        // 0.33, row 2 over 0.27 to 0.6.
        float settle = std::min(1.f, std::max(0.f, t * 3 - row * 0.4f));
        // Even rows slide in from the left and the odd one from the right, starting 1.5 sizes
        // away.
        float offset = (1 - settle) * s * (row % 2 ? 1.5f : -1.5f);
        float y = cy + (row - 1) * s * 0.36f;
        for (int k = 0; k < 2; ++k) {
            // Bricks are 0.58 sizes wide at a pitch of 0.62, which leaves a thin joint. The odd
            // row is shifted by 0.3, and the final -0.15 centres the staggered stack.
            float x = cx + offset + (k - 0.5f) * s * 0.62f + (row % 2 ? s * 0.3f : 0) - s * 0.15f;
            c.Shape([&](float px, float py) { return brand::BoxSdf(px, py, x, y, s * 0.29f, s * 0.15f, 4); },
                    k ? b.logo : b.accent, 0.5f + 0.5f * settle);
        }
    }
}

// Mosaic: a grid of tiles lighting up one after another.
void Tiles(Canvas& c, float cx, float cy, float s, float t, const Brand& b) {
    for (int i = 0; i < 9; ++i) {
        int gx = i % 3, gy = i / 3;
        // Tile i starts at t = 0.032 i and takes 0.133 to light up, so the last one is fully lit
        // at about 0.39.
        float on = std::clamp((t * 2.5f - i * 0.08f) * 3, 0.f, 1.f);
        // Tiles on the same diagonal share a colour: the sum modulo 3 gives a mix of 0, 0.5 or 1.
        Rgb col = brand::Mix(b.logo, b.accent, float((gx + gy) % 3) / 2.f);
        float x = cx + (gx - 1) * s * 0.42f, y = cy + (gy - 1) * s * 0.42f;
        c.Shape([&](float px, float py) { return brand::BoxSdf(px, py, x, y, s * 0.19f, s * 0.19f, 5); }, col,
                0.7f + 0.3f * on);
    }
}

// Quarry: two mountains and a sun.
void Mountains(Canvas& c, float cx, float cy, float s, float t, const Brand& b) {
    float rise = std::min(1.f, t * 2);
    // Drawn before the mountains, so that the sun comes up from behind the right peak.
    c.Shape(
        [&](float x, float y) {
            return brand::CircleSdf(x, y, cx + s * 0.35f, cy - s * 0.2f - rise * s * 0.2f, s * 0.18f);
        },
        b.accent);
    c.Shape(
        [&](float x, float y) {
            return brand::TriangleSdf(x, y, cx - s * 0.9f, cy + s * 0.5f, cx + s * 0.1f, cy + s * 0.5f,
                                      cx - s * 0.4f, cy - s * 0.45f);
        },
        b.logo);
    c.Shape(
        [&](float x, float y) {
            return brand::TriangleSdf(x, y, cx - s * 0.2f, cy + s * 0.5f, cx + s * 0.9f, cy + s * 0.5f,
                                      cx + s * 0.35f, cy - s * 0.2f);
        },
        brand::Mix(b.logo, b.bottom, 0.35f));
}

// NLM: rings around a dot, spinning open.
void Rings(Canvas& c, float cx, float cy, float s, float t, const Brand& b) {
    const float gap = 0.8f + 2.0f * t;
    for (int k = 0; k < 3; ++k) {
        float r = s * (0.25f + 0.2f * k), half = s * 0.05f;
        float turn = gap * (k % 2 ? -1 : 1);
        c.Shape(
            [&](float x, float y) {
                // The absolute distance to the circle less half the thickness turns a disc into a
                // band.
                float ring = std::fabs(brand::CircleSdf(x, y, cx, cy, r)) - half;
                float a = std::atan2(y - cy, x - cx) + turn;
                // The remainder by pi is zero at two opposite angles. Multiplying by r makes it an
                // arc length, so the openings are equally wide on all three rings.
                float cut = std::fabs(std::remainder(a, 3.14159265f)) * r - s * 0.12f;  // two openings
                // Subtracts the openings from the band: a point is filled when it is inside the
                // ring and outside the cut.
                return std::max(ring, -cut);
            },
            k == 1 ? b.accent : b.logo);
    }
    c.Shape([&](float x, float y) { return brand::CircleSdf(x, y, cx, cy, s * 0.12f); }, b.accent);
}

const Brand kBrands[] = {
    {"Ardent.mp4",
     "ARDENT",
     {0.20f, 0.04f, 0.02f},
     {0.05f, 0.01f, 0.01f},
     {0.98f, 0.45f, 0.08f},
     {1.0f, 0.85f, 0.3f},
     Flame},
    {"BRK.mp4",
     "BRK",
     {0.05f, 0.09f, 0.2f},
     {0.01f, 0.02f, 0.06f},
     {0.25f, 0.55f, 0.95f},
     {0.85f, 0.9f, 1.0f},
     Bricks},
    {"Mosaic.mp4",
     "MOSAIC",
     {0.12f, 0.05f, 0.16f},
     {0.03f, 0.01f, 0.05f},
     {0.9f, 0.3f, 0.6f},
     {0.3f, 0.8f, 0.9f},
     Tiles},
    {"Quarry.mp4",
     "QUARRY",
     {0.25f, 0.22f, 0.18f},
     {0.08f, 0.07f, 0.05f},
     {0.72f, 0.66f, 0.58f},
     {0.95f, 0.7f, 0.25f},
     Mountains},
    {"NLM.mp4",
     "NLM",
     {0.03f, 0.16f, 0.1f},
     {0.01f, 0.05f, 0.03f},
     {0.35f, 0.85f, 0.5f},
     {0.9f, 1.0f, 0.85f},
     Rings},
};

// Eases from 0 to 1 with flat ends. The clamp lets callers pass times before the start or after
// the end.
float Smooth(float x) {
    x = std::clamp(x, 0.f, 1.f);
    return x * x * (3 - 2 * x);
}

bool MakeClip(const Brand& b, const std::filesystem::path& path, TTF_Font* font, std::string& error) {
    brand::Mp4Writer writer;
    if (!writer.Open(path.string(), kWidth, kHeight, kFps, 450000, error)) return false;
    // 2.6 s at 25 frames a second is 65 frames.
    const int frames = int(kSeconds * kFps);
    for (int f = 0; f < frames; ++f) {
        const float time = float(f) / kFps, t = time / float(kSeconds);
        Canvas c(kWidth, kHeight);
        c.VerticalGradient(b.top, b.bottom);
        // The logo grows from 68 to 80 px and is full size at t = 0.4.
        const float grow = 0.85f + 0.15f * Smooth(t * 2.5f);
        b.drawLogo(c, kWidth / 2.f, kHeight * 0.4f, 80 * grow, t, b);
        // The name is invisible until 0.4 s, then rises 12 px into place by 0.9 s.
        const float textIn = Smooth((time - 0.4f) / 0.5f);
        c.Text(font, b.name, kWidth / 2.f, kHeight * 0.78f + (1 - textIn) * 12, {1, 1, 1}, textIn);
        // Fade up from a dim first picture over 0.5 s (the logo is there from the first frame)
        // and out to black over the last 0.5 s.
        const float fadeIn = 0.45f + 0.55f * Smooth(time / 0.5f);
        // The smaller factor wins. The fades do not overlap, since one ends at 0.5 s and the other
        // begins at 2.1 s.
        c.Darken(std::min(fadeIn, Smooth((float(kSeconds) - time) / 0.5f)));
        if (!writer.AddFrame(c.Pixels(), error)) return false;
    }
    return writer.Finish(error);
}

}  // namespace

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    // A leading dash is refused so that a mistyped option does not become a folder name.
    if (argc > 2 || (argc > 1 && argv[1][0] == '-')) {
        std::fprintf(stderr, "usage: supplyrun_brandclips [folder]\n");
        return 2;
    }
    fs::path out = argc > 1 ? fs::path(argv[1]) : fs::path(SR_SOURCE_DIR) / "assets" / "video";
    std::error_code ec;
    fs::create_directories(out, ec);
    if (TTF_Init() != 0) {
        std::fprintf(stderr, "brandclips: %s\n", TTF_GetError());
        return 1;
    }
    TTF_Font* font = TTF_OpenFont(kFont, 46);
    if (!font) {
        std::fprintf(stderr, "brandclips: cannot open %s: %s\n", kFont, TTF_GetError());
        return 1;
    }
    // A failed clip is counted and skipped; the others are still made, and the exit code reports
    // it.
    int failures = 0;
    std::printf("| File | Length (s) | Size (bytes) |\n|---|---|---|\n");
    for (const Brand& b : kBrands) {
        std::string error;
        fs::path path = out / b.file;
        if (!MakeClip(b, path, font, error)) {
            std::fprintf(stderr, "brandclips: %s: %s\n", b.file, error.c_str());
            ++failures;
            continue;
        }
        std::printf("| %s | %.2f | %ju |\n", b.file, kSeconds, std::uintmax_t(fs::file_size(path, ec)));
    }
    // The font has to be closed before the library shuts down.
    TTF_CloseFont(font);
    TTF_Quit();
    return failures == 0 ? 0 : 1;
}
