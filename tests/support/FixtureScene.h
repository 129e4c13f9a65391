#pragma once
// A small stretch of the game built in code: a road through hilly grass, trees, houses,
// roadside stones, an army truck, a sun, fog, a main camera, a minimap camera drawing
// into the render target "MiniMap", and the driving interface on a canvas showing it. The
// screenshot, render and shader tests and the render benchmark draw it; the game never ships it.
#include <string>

namespace eng {
class Engine;
class GameObject;
}  // namespace eng

namespace fixture {

enum class FixtureLook { Day, Night, Rain };

struct FixtureOptions {
    FixtureLook look = FixtureLook::Day;
    int trees = 90;           // count
    int terrainSamples = 48;  // height field samples per side
    bool minimap = true;
    bool hud = true;  // the driving interface: a canvas with cash, clock, minimap, fuel gauge, pedals
};

class FixtureScene {
  public:
    // Builds and commits the scene in the engine; returns its root.
    static eng::GameObject* Build(eng::Engine& engine, const FixtureOptions& options = {});
};

}  // namespace fixture
