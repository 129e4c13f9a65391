#pragma once
// What happens to the level being played, raised by the level controller for whoever cares
// (engine sounds today; cameras, hazards and traffic later), so the level controller needs no
// knowledge of them. One hub per engine; it forgets its state when a scene unloads.
//
// A listener subscribes in OnEnable and unsubscribes in OnDisable, the way the level
// controller listens to the advert SDK:
//
//   token_ = LevelEvents::Current().Failed.Subscribe([this] { DisableAllSounds(); });
//   ...
//   LevelEvents::Current().Failed.Unsubscribe(token_);
#include "platform/core/Engine.h"
#include "platform/core/Event.h"

class LevelEvents : public eng::Service {
  public:
    static LevelEvents& Current();

    eng::Event<> SetUp;      // the level's set-up has run: its objects, vehicle, day or night
    eng::Event<> Completed;  // the level was completed (raised once per level)
    eng::Event<> Failed;     // the level was failed (again on every failure call)
    eng::Event<> Paused;     // the pause dialog opened
    eng::Event<> Resumed;    // the pause dialog closed with Resume

    // True from the set-up of the running scene's level until that scene unloads.
    bool IsSetUp() const { return setUp_; }
    void RaiseSetUp();

    void SceneUnloaded() override { setUp_ = false; }

  private:
    bool setUp_ = false;
};
