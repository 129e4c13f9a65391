#pragma once
// The officers' camera sequence: once anything enters its trigger volume it plays a fixed run
// of cameras and then returns to the main menu. Each entry starts its own sequence.
#include "platform/core/Engine.h"

class CameraController : public eng::Behaviour {
  public:
    eng::Ref<eng::GameObject> cameraSitOfficers, watchOfficersForaSecond, SmoothFollowCamera, AnimationCamera;
    eng::Ref<eng::GameObject> ArmyOfficers1, ArmyOfficers2;

    static void Describe(eng::Schema<CameraController>& s);
    void OnTriggerEnter(eng::Collider& other) override;

  private:
    eng::Routine Sequence();
};
