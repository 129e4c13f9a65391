/*
 * Builds a fixed outdoor scene in code: terrain with a road, a truck, houses, trees and rocks, its
 * cameras and, on request, a driving interface. Build puts everything under one root, using small
 * helpers that create an object, parent it and set it up, and hands the finished tree to the
 * engine in one Commit at the end. The terrain and the props standing on it take their height from
 * the same function, so they agree. Random placement draws from a single seeded generator, so the
 * number and order of draws decide where things land.
 */
#include "support/FixtureScene.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RainEffect.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace fixture {

using namespace eng;

namespace {

// Small deterministic generator: the fixture looks the same on every run.
struct Rng {
    // The whole state; unsigned arithmetic wraps at 32 bits, which the step in Next relies on.
    std::uint32_t s;
    float Next() {
        s = s * 1664525u + 1013904223u;
        // Drops the low 8 bits, the least random ones in a generator of this kind. The 24 bits
        // left fit a float exactly, so the result is at least 0 and stays below 1; 8388608 of
        // 16777216 gives 0.5.
        return float(s >> 8) / float(1u << 24);
    }
    // Takes exactly one draw: with Next at 0.5, Range(14, 22) gives 18.
    float Range(float a, float b) { return a + (b - a) * Next(); }
};

// Position and angles are relative to the parent, so parts follow when their group is moved or
// turned. A null parent leaves the object at the top level. The object is returned so that the
// caller can set its layer, scale or shadows before the tree is committed.
GameObject* Part(Engine& e, GameObject* parent, const char* name, MeshShape shape, Vector3 size, Vector3 pos,
                 std::vector<std::string> mats, Vector3 euler = Vector3(0), int segments = 12) {
    GameObject* g = e.CreateObject(name, false);
    if (parent) g->transform().SetParent(&parent->transform(), false);
    g->transform().SetLocalPosition(pos);
    g->transform().SetLocalEulerAngles(euler);
    auto* r = g->AddComponent<MeshRenderer>();
    r->mesh = shape;
    r->size = size;
    r->segments = segments;
    for (auto& m : mats) r->materials.emplace_back(m);
    return g;
}

// An empty object that serves as a local frame for parts; it can only be turned about the vertical
// axis.
GameObject* Group(Engine& e, GameObject* parent, const char* name, Vector3 pos, float yaw = 0) {
    GameObject* g = e.CreateObject(name, false);
    if (parent) g->transform().SetParent(&parent->transform(), false);
    g->transform().SetLocalPosition(pos);
    g->transform().SetLocalEulerAngles({0, yaw, 0});
    return g;
}

float Hill(float x, float z) {
    // Flat along the road (x near 0), rolling further out.
    float away = std::clamp((std::fabs(x) - 12.f) / 40.f, 0.f, 1.f);
    // The two waves add at most 0.25 each way to 0.5, so h stays between 0 and 1, as a share of
    // the terrain's full height.
    float h =
        0.5f + 0.25f * std::sin(x * 0.05f) * std::cos(z * 0.04f) + 0.25f * std::sin(z * 0.09f + x * 0.03f);
    // The factor is 0 up to 12 from the road's middle and 1 from 52 on. Squaring it lets the slope
    // start gently: at x = 32 it is 0.5, so a quarter of the full height remains. The result is
    // still between 0 and 1.
    return h * away * away;
}

// The truck faces +Z in its own frame and y = 0 is the ground under its wheels, so pos is a point
// on the road.
void BuildTruck(Engine& e, GameObject* root, Vector3 pos, float yaw) {
    GameObject* t = Group(e, root, "ArmyTruck", pos, yaw);
    Part(e, t, "Chassis", MeshShape::Box, {2.3f, 0.4f, 7.0f}, {0, 0.9f, 0}, {"Metal"});
    Part(e, t, "Cab", MeshShape::Box, {2.3f, 1.6f, 1.9f}, {0, 1.9f, 2.4f}, {"ArmyGreen"});
    // The cab's front face is at 2.4 + 0.95 = 3.35; the pane's middle at 3.36 lets it stand
    // slightly proud of the cab instead of sharing its surface.
    Part(e, t, "Windscreen", MeshShape::Box, {2.0f, 0.7f, 0.05f}, {0, 2.3f, 3.36f}, {"Glass"});
    Part(e, t, "Bonnet", MeshShape::Box, {2.1f, 0.9f, 1.0f}, {0, 1.5f, 3.8f}, {"ArmyGreen"});
    Part(e, t, "Bed", MeshShape::Box, {2.4f, 0.6f, 4.4f}, {0, 1.4f, -1.2f}, {"ArmyGreen"});
    // A cylinder's length runs along its y axis, so the 90 degrees about x lay it along the bed.
    // Its lower part is sunk into the bed and only the arched top shows.
    Part(e, t, "Canvas", MeshShape::Cylinder, {2.4f, 4.2f, 2.4f}, {0, 2.1f, -1.2f}, {"ArmyCanvas"},
         {90, 0, 0}, 10);
    for (int i = 0; i < 3; ++i)
        for (int side = -1; side <= 1; side += 2) {
            // One front axle under the cab and two close together under the bed.
            float z = i == 0 ? 3.2f : (i == 1 ? -1.0f : -2.6f);
            // Turned 90 degrees about z so that the axle lies across the truck. The centre at 0.55
            // is half of the 1.1 diameter, so the wheel just touches the ground.
            Part(e, t, "Wheel", MeshShape::Cylinder, {1.1f, 0.45f, 1.1f}, {side * 1.15f, 0.55f, z},
                 {"Tyre", "Metal"}, {0, 0, 90}, 12);
        }
}

void BuildHouse(Engine& e, GameObject* root, Vector3 pos, float yaw, bool blue) {
    GameObject* h = Group(e, root, "House", pos, yaw);
    Part(e, h, "Walls", MeshShape::Box, {6, 3.2f, 5}, {0, 1.6f, 0}, {blue ? "HouseWallBlue" : "HouseWall"});
    // A cone with four segments is a pyramid. It is 2.4 high about its middle at 4.4, so its base
    // is at 3.2, exactly the top of the walls.
    Part(e, h, "Roof", MeshShape::Cone, {8.6f, 2.4f, 7.2f}, {0, 4.4f, 0}, {"Roof"}, {0, 45, 0}, 4);
    // The door is on the +Z side, which Build relies on when it turns the houses towards the road.
    Part(e, h, "Door", MeshShape::Box, {1.1f, 2.0f, 0.1f}, {0, 1.0f, 2.52f}, {"TreeTrunk"});
}

// Props (trees, rocks, stones, crates) sit on their own layer, which the minimap leaves out.
constexpr int kPropsLayer = 8;

// Trees share their meshes; the group's scale makes them taller or shorter.
void BuildTree(Engine& e, GameObject* root, Vector3 pos, float height, bool light) {
    GameObject* t = Group(e, root, "Tree", pos, 0);
    // The parts below are laid out for a height of 6, which gives scale 1. The tip of the upper
    // crown is then at 5.4 + 1.5 = 6.9, so the value sets the size of the tree rather than its
    // exact top.
    t->transform().SetLocalScale(Vector3(height / 6.f));
    const char* leaves = light ? "TreeLeavesLight" : "TreeLeaves";
    // The layer is set on each part, since the renderers sit on the parts and not on the group.
    Part(e, t, "Trunk", MeshShape::Cylinder, {0.45f, 2.4f, 0.45f}, {0, 1.2f, 0}, {"TreeTrunk"}, {}, 6)
        ->SetLayer(kPropsLayer);
    Part(e, t, "Crown", MeshShape::Cone, {3.3f, 4.2f, 3.3f}, {0, 3.7f, 0}, {leaves}, {}, 8)
        ->SetLayer(kPropsLayer);
    Part(e, t, "Crown2", MeshShape::Cone, {2.5f, 3.0f, 2.5f}, {0, 5.4f, 0}, {leaves}, {}, 8)
        ->SetLayer(kPropsLayer);
}

// ---- The driving interface: a canvas against 960 x 640 -------------------------------------

GameObject* Element(Engine& e, GameObject* parent, const char* name, Vector2 anchor, Vector2 pos,
                    Vector2 size, Vector2 pivot = {0.5f, 0.5f}) {
    // With both anchors on one point the element does not stretch: size is its real size and pos
    // runs from that point of the parent to the element's pivot. Unlike Part and Group, it needs a
    // parent.
    GameObject* g = e.CreateObject(name, false);
    g->transform().SetParent(&parent->transform(), false);
    auto* rt = g->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = anchor;
    rt->pivot = pivot;
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return g;
}

Image* AddImage(GameObject* g, const char* sprite, Color color) {
    auto* img = g->AddComponent<Image>();
    img->sprite = sprite;
    img->color = color;
    return img;
}

// The text is aligned inside the element's own rectangle, so centred labels are given the full
// size of their button or panel.
Text* AddText(GameObject* g, const char* text, int size, TextAnchor align = TextAnchor::MiddleCenter) {
    auto* t = g->AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->font = "Bold";
    t->alignment = align;
    t->color = Color::White();
    return t;
}

// The figures shown are fixed, so the interface looks the same in each run. Later siblings are
// meant to lie over earlier ones, so the order of creation is part of the layout.
void BuildHud(Engine& e, GameObject* root) {
    GameObject* canvas = Group(e, root, "Canvas", {0, 0, 0});
    canvas->AddComponent<Canvas>();
    const Color panel{0.05f, 0.08f, 0.12f, 0.62f};
    const Color accent{1.0f, 0.78f, 0.18f, 1};
    // Each of these serves as both anchor and pivot of a panel, so its position is simply the
    // margin from that corner or edge. Up is positive, hence the negative y values along the top.
    const Vector2 topLeft{0, 1}, top{0.5f, 1}, topRight{1, 1}, bottomLeft{0, 0}, bottomRight{1, 0};

    GameObject* cash = Element(e, canvas, "CoinBar", topLeft, {16, -14}, {190, 46}, topLeft);
    AddImage(cash, "ui_panel", panel);
    AddImage(Element(e, cash, "Coin", {0, 0.5f}, {23, 0}, {30, 30}), "ui_round", accent);
    AddText(Element(e, cash, "CoinBarText", {0, 0.5f}, {62, 0}, {130, 46}, {0, 0.5f}), "12,500", 24,
            TextAnchor::MiddleLeft);

    GameObject* timer = Element(e, canvas, "TimePanel", top, {0, -14}, {170, 50}, top);
    AddImage(timer, "ui_panel", panel);
    AddText(Element(e, timer, "TimeText", {0.5f, 0.5f}, {0, 0}, {170, 50}), "01:15", 30);
    // The time panel covers 14 to 64 below the top edge, so starting at 68 leaves a gap of 4.
    GameObject* bar = Element(e, canvas, "TimeBar", top, {0, -68}, {170, 8}, top);
    AddImage(bar, "", {0, 0, 0, 0.45f});
    Image* fill =
        AddImage(Element(e, bar, "Fill", {0.5f, 0.5f}, {0, 0}, {170, 8}), "", {0.35f, 0.85f, 0.40f, 1});
    fill->type = ImageType::Filled;
    fill->fillMethod = FillMethod::Horizontal;
    // Shows 0.8 of the 170 wide bar, that is 136.
    fill->fillAmount = 0.8f;

    GameObject* map = Element(e, canvas, "MiniMapFrame", topRight, {-14, -14}, {188, 188}, topRight);
    AddImage(map, "ui_panel", panel);
    // The name matches the targetTexture of the minimap camera in Build, which is how the picture
    // gets here.
    AddImage(Element(e, map, "MiniMap", {0.5f, 0.5f}, {0, 0}, {172, 172}), "MiniMap", Color::White());
    // The marker can stay in the middle because the minimap camera hangs directly above the truck.
    AddImage(Element(e, map, "Player", {0.5f, 0.5f}, {0, 0}, {12, 12}), "ui_round", {0.95f, 0.25f, 0.2f, 1});

    // The map frame ends 14 + 188 = 202 below the top edge, so the gauge follows 12 further down.
    GameObject* gauge = Element(e, canvas, "FuelGauge", topRight, {-14, -214}, {84, 84}, topRight);
    AddImage(gauge, "ui_round", panel);
    Image* fuel = AddImage(Element(e, gauge, "GasFiller", {0.5f, 0.5f}, {0, 0}, {84, 84}), "ui_round",
                           {1.0f, 0.55f, 0.15f, 1});
    fuel->type = ImageType::Filled;
    fuel->fillMethod = FillMethod::Radial360;
    fuel->fillOrigin = 2;
    fuel->fillAmount = 0.65f;
    // Covers the middle of the 84 wide filled disc with a 60 wide one, which leaves a ring 12 wide
    // as the gauge. It must be created after the filler.
    AddImage(Element(e, gauge, "Hub", {0.5f, 0.5f}, {0, 0}, {60, 60}), "ui_round", {0.08f, 0.1f, 0.13f, 1});
    AddText(Element(e, gauge, "FuelText", {0.5f, 0.5f}, {0, 0}, {60, 60}), "FUEL", 14);

    const Color button{1, 1, 1, 0.28f};
    GameObject* left = Element(e, canvas, "Left", bottomLeft, {24, 24}, {110, 110}, bottomLeft);
    AddImage(left, "ui_round", button);
    AddText(Element(e, left, "Arrow", {0.5f, 0.5f}, {0, 0}, {110, 110}), "\xE2\x97\x80", 48);
    // The left button ends at 24 + 110 = 134, so this leaves a gap of 16 for the thumb.
    GameObject* right = Element(e, canvas, "Right", bottomLeft, {150, 24}, {110, 110}, bottomLeft);
    AddImage(right, "ui_round", button);
    AddText(Element(e, right, "Arrow", {0.5f, 0.5f}, {0, 0}, {110, 110}), "\xE2\x96\xB6", 48);
    GameObject* gas = Element(e, canvas, "Gas", bottomRight, {-24, 24}, {96, 140}, bottomRight);
    AddImage(gas, "ui_panel", {0.3f, 0.85f, 0.35f, 0.5f});
    AddText(Element(e, gas, "Label", {0.5f, 0.5f}, {0, 0}, {96, 140}), "GAS", 22);
    GameObject* brake = Element(e, canvas, "Brake", bottomRight, {-136, 24}, {96, 110}, bottomRight);
    AddImage(brake, "ui_panel", {0.9f, 0.25f, 0.2f, 0.5f});
    AddText(Element(e, brake, "Label", {0.5f, 0.5f}, {0, 0}, {96, 110}), "BRAKE", 18);
}

}  // namespace

// The options choose the look, the terrain detail, the number of trees and whether the minimap
// camera and the interface are built. The returned root holds everything, so it is the one handle
// to the whole scene.
GameObject* FixtureScene::Build(Engine& e, const FixtureOptions& o) {
    GameObject* root = e.CreateObject("Fixture", false);
    // The look never changes how many numbers are drawn, so day, night and rain share the same
    // layout.
    Rng rng{12345};

    // Lighting and sky.
    GameObject* lighting = Group(e, root, "Lighting", {0, 0, 0});
    auto* settings = lighting->AddComponent<RenderSettings>();
    settings->fog = true;
    settings->fogMode = FogMode::Linear;
    // Starting values for the fog; Rain brings both distances closer in the switch below, so these
    // have to be set first.
    settings->fogStartDistance = 70;
    settings->fogEndDistance = 320;
    GameObject* sun = Group(e, root, "Sun", {0, 50, 0});
    auto* light = sun->AddComponent<Light>();
    // Each look sets only what differs: Day, for one, leaves the ambient colours and the light's
    // colour and intensity as the components have them.
    switch (o.look) {
        case FixtureLook::Day:
            settings->skybox = AssetRef<Material>("DaySky");
            settings->fogColor = {0.78f, 0.86f, 0.94f, 1};
            sun->transform().SetLocalEulerAngles({48, -35, 0});
            break;
        case FixtureLook::Night:
            settings->skybox = AssetRef<Material>("NightSky");
            settings->ambientSkyColor = {0.16f, 0.20f, 0.34f, 1};
            settings->ambientEquatorColor = {0.10f, 0.12f, 0.20f, 1};
            settings->ambientGroundColor = {0.05f, 0.05f, 0.08f, 1};
            settings->fogColor = {0.10f, 0.13f, 0.22f, 1};
            light->color = {0.55f, 0.62f, 0.85f, 1};
            light->intensity = 0.45f;
            sun->transform().SetLocalEulerAngles({35, 140, 0});
            break;
        case FixtureLook::Rain:
            settings->skybox = AssetRef<Material>("RainySky");
            settings->ambientSkyColor = {0.50f, 0.54f, 0.60f, 1};
            settings->ambientEquatorColor = {0.42f, 0.44f, 0.47f, 1};
            settings->fogColor = {0.58f, 0.62f, 0.66f, 1};
            settings->fogStartDistance = 30;
            settings->fogEndDistance = 200;
            light->intensity = 0.55f;
            sun->transform().SetLocalEulerAngles({60, -20, 0});
            break;
    }

    // Ground: rolling height fields with the road along +Z, in chunks so that cameras (the
    // minimap above all) cull what they do not see.
    const float extent = 260;
    const int chunks = 4;
    // For 128 samples this is 32 + 1 = 33 a side. Anything below 4 still gives 2, so the divisions
    // by n - 1 below never divide by zero.
    int n = std::max(o.terrainSamples / chunks, 1) + 1;  // samples per chunk side, edges shared
    const float chunk = extent / float(chunks);
    for (int cz = 0; cz < chunks; ++cz)
        for (int cx = 0; cx < chunks; ++cx) {
            // Chunks are 65 wide, so the centres run from -97.5 to 97.5. The slight drop in y
            // keeps the flat ground below the road surface.
            Vector3 centre(-extent * 0.5f + chunk * (float(cx) + 0.5f), -0.05f,
                           -extent * 0.5f + chunk * (float(cz) + 0.5f));
            GameObject* ground =
                Part(e, root, "Terrain", MeshShape::HeightField, {chunk, 14, chunk}, centre, {"Grass"});
            auto* gr = ground->GetComponent<MeshRenderer>();
            gr->heightResolution = n;
            gr->heights.resize(size_t(n) * size_t(n));
            for (int z = 0; z < n; ++z)
                for (int x = 0; x < n; ++x) {
                    // The first and last samples lie exactly on the chunk's edges. Chunk 0 ends at
                    // -97.5 + 32.5 = -65, where chunk 1 starts, so both get the same height and no
                    // crack opens between them.
                    float wx = centre.x + (float(x) / float(n - 1) - 0.5f) * chunk;
                    float wz = centre.z + (float(z) / float(n - 1) - 0.5f) * chunk;
                    // Stored row by row, with x running fastest. The values are shares of the 14
                    // given as the field's height, hence the Hill * 14 wherever something is
                    // placed on the ground.
                    gr->heights[size_t(z) * size_t(n) + size_t(x)] = Hill(wx, wz);
                }
            gr->castShadows = false;
        }
    // Lies at 0.02 and the lines at 0.04, above the ground at -0.05; surfaces at one height would
    // flicker. At 9 wide the road stays well inside the flat strip of Hill.
    GameObject* road = Part(e, root, "Road", MeshShape::Plane, {9, 1, extent}, {0, 0.02f, 0}, {"Road"});
    road->GetComponent<MeshRenderer>()->castShadows = false;
    for (int i = 0; i < 26; ++i) {
        GameObject* line = Part(e, root, "RoadLine", MeshShape::Plane, {0.25f, 1, 3},
                                {0, 0.04f, -120.f + float(i) * 10}, {"RoadLine"});
        line->GetComponent<MeshRenderer>()->castShadows = false;
    }
    Part(e, root, "Pond", MeshShape::Cylinder, {26, 0.2f, 18}, {-34, 0.05f, 40}, {"Water"}, {}, 16);

    // Roadside stones and a checkpoint barrier.
    const char* stone = o.look == FixtureLook::Night ? "StoneNight" : "StoneDay";
    for (int i = 0; i < 24; ++i) {
        // The stones run from -100 to 107 and stand at 5.4 to either side, just clear of the
        // road's edge at 4.5.
        float z = -100.f + float(i) * 9;
        for (int side = -1; side <= 1; side += 2)
            Part(e, root, "SideStone", MeshShape::Box, {0.5f, 0.6f, 0.9f}, {side * 5.4f, 0.3f, z}, {stone})
                ->SetLayer(kPropsLayer);
    }
    GameObject* gate = Group(e, root, "Barrier", {0, 0, 34});
    Part(e, gate, "Post", MeshShape::Box, {0.6f, 1.4f, 0.6f}, {-5.4f, 0.7f, 0}, {"Concrete"});
    // Five bars of 1.8 set end to end span -4.5 to 4.5, the full width of the road, with red at
    // both ends.
    for (int i = 0; i < 5; ++i)
        Part(e, gate, "Bar", MeshShape::Box, {1.8f, 0.22f, 0.22f}, {-3.6f + float(i) * 1.8f, 1.2f, 0},
             {i % 2 ? "BarrierWhite" : "BarrierRed"});

    // Houses, trees, rocks and crates.
    for (int i = 0; i < 8; ++i) {
        float side = i % 2 ? 1.f : -1.f;
        float z = -60.f + float(i) * 17;
        // A quarter turn brings the door side to face the road: +90 for houses on the left, -90 on
        // the right, each with up to 20 degrees of scatter.
        BuildHouse(e, root, {side * rng.Range(14, 22), 0, z}, rng.Range(-20, 20) + (side > 0 ? -90.f : 90.f),
                   i % 3 == 0);
    }
    // Each tree takes five draws and the rocks are drawn afterwards, so another tree count moves
    // the rocks as well, while the houses, drawn earlier, stay put.
    for (int i = 0; i < o.trees; ++i) {
        float side = rng.Next() < 0.5f ? -1.f : 1.f;
        float x = side * rng.Range(9, 70), z = rng.Range(-110, 120);
        // The base is set 0.1 below the computed height so that the trunk does not hover on a
        // slope.
        BuildTree(e, root, {x, Hill(x, z) * 14 - 0.1f, z}, rng.Range(4, 8), rng.Next() < 0.4f);
    }
    for (int i = 0; i < 22; ++i) {
        float side = rng.Next() < 0.5f ? -1.f : 1.f;
        float x = side * rng.Range(7, 45), z = rng.Range(-90, 110);
        float s = rng.Range(0.8f, 2.4f);
        // The middle is raised by only 0.2 of the scale while the radius is 0.5 of it, so part of
        // each rock is buried: at scale 2 about 0.6 is under the ground.
        GameObject* rock = Part(e, root, "Rock", MeshShape::Sphere, {1.3f, 1, 1},
                                {x, Hill(x, z) * 14 + s * 0.2f, z}, {"Rock"}, {0, rng.Range(0, 360), 0}, 7);
        // The scale goes on the transform and not into size, so all the rocks keep the same mesh
        // dimensions.
        rock->transform().SetLocalScale(Vector3(s));
        rock->SetLayer(kPropsLayer);
    }
    // Two layers of three: crate 4 has i % 3 = 1 and i / 3 = 1, so it stands at x = 8.8, y = 1.8,
    // on top of crate 1.
    for (int i = 0; i < 6; ++i)
        Part(e, root, "Crate", MeshShape::Box, {1.2f, 1.2f, 1.2f},
             {7.5f + float(i % 3) * 1.3f, 0.6f + float(i / 3) * 1.2f, 14}, {"Crate"}, {0, float(i) * 7, 0});
    BuildTruck(e, root, {1.8f, 0, 8}, 0);
    // Something tall to catch the far fog.
    for (int i = 0; i < 4; ++i)
        Part(e, root, "Tower", MeshShape::Box, {8, 30, 8}, {-20.f + float(i) * 14, 15, 240}, {"Concrete"});

    // Cameras: the driving view behind the truck, and the minimap from above.
    GameObject* cam = Group(e, root, "Main Camera", {-3.5f, 5.5f, -9});
    cam->SetTag("MainCamera");
    auto* c = cam->AddComponent<Camera>();
    c->fieldOfView = 55;
    c->farClipPlane = 600;
    // Aims at a point beyond the truck, so that the truck stays in view with the road ahead of it.
    cam->transform().LookAt(Vector3(1.5f, 1.8f, 12));
    auto* rain = cam->AddComponent<RainEffect>();
    // The effect is added in every look and merely switched off in the dry ones.
    rain->SetEnabled(o.look == FixtureLook::Rain);
    if (o.minimap) {
        // Has the same x and z as the truck placed above; if the truck is moved, this has to
        // follow or the marker on the map will be off.
        GameObject* mini = Group(e, root, "MiniMapCamera", {1.8f, 120, 8});
        mini->transform().SetLocalEulerAngles({90, 0, 0});
        auto* m = mini->AddComponent<Camera>();
        m->orthographic = true;
        m->orthographicSize = 40;
        m->farClipPlane = 300;
        m->nearClipPlane = 1;
        m->clearFlags = CameraClearFlags::SolidColor;
        m->backgroundColor = {0.18f, 0.22f, 0.18f, 1};
        m->targetTexture = "MiniMap";
        // Every bit set except that of the props layer.
        m->cullingMask = ~(1 << kPropsLayer);
        m->targetSize = {256, 256};
        m->depth = -1;
        m->renderInterval = 2;  // as the game's minimap
    }
    if (o.hud) BuildHud(e, root);
    // Must stay last: the objects were all created uncommitted, and the whole tree, interface
    // included, is handed over here in one go.
    e.Commit({root});
    return root;
}

}  // namespace fixture
