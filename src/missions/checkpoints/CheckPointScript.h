#pragma once
// The restart from checkpoint: once a level's hand-over has happened ("CheckPointStatus" 1),
// a restart of the level begins after it (the level's set-up clears the flag for any other
// start, see core/LevelRestart.h).
#include <string>

#include "platform/core/Engine.h"

class CheckPointScript : public eng::Behaviour {
  public:
    eng::Ref<eng::GameObject> StartTruck;    // what stands at the level start before the hand-over
    eng::Ref<eng::GameObject> EndTruck;      // what stands after it
    eng::Ref<eng::GameObject> FinalPostion;  // the final destination zone and its markers

    static void Describe(eng::Schema<CheckPointScript>& s);
    void Start() override;
    void StartFromCheckPoint();

    // The name the restart rule tests: the gameplay scene answers to "Gameplay" + the level
    // being played ("Gameplay4"); any other scene to its own name.
    static std::string SceneNameForCheckPoint();
    // True for the scenes whose restart also completes the vehicle switch.
    static bool IsSwitchScene(const std::string& name);

    static constexpr const char* kObjective = "Transport the millitary supplies to the destination";

  private:
    eng::Routine AfterSetUp();
    void ResumeIfReached();
};
