#pragma once
// Turns its object about its local x axis at `speed` degrees per second, except in level 1,
// where these wheels stand still.
#include "platform/core/Engine.h"

class WheelRoation_ForCar : public eng::Behaviour {
  public:
    float speed = 0;            // degrees per second
    bool stopRotation = false;  // true: the wheel does not turn

    static void Describe(eng::Schema<WheelRoation_ForCar>& s);
    void Start() override;
    void Update() override;

    // The scene's name as the level's own scenes would be named: "Level1" … "Level10" for the
    // gameplay scene playing that level, the scene's own name anywhere else.
    static std::string LevelSceneName();
};
