#pragma once
// Plays a level as a player would, for tests and `--autoplay`: confirms the objective, starts
// the engine, drives the selected vehicle along the level's "Route" waypoints into the zone,
// stops there, and presses the buttons of the dialog that follows.
#include <string>

#include "platform/core/Engine.h"

namespace app {

class Autopilot {
  public:
    enum class Outcome { Running, Completed, Failed, Error };

    // Call before each engine frame.
    void Step();
    Outcome Result() const { return outcome_; }
    const std::string& Message() const { return message_; }
    // After completion, press Next (and finish once the next scene is asked for).
    bool pressNext = true;
    // Without Next: game seconds the completion dialog stays up before the pilot finishes.
    float settle = 3;
    float timeout = 600;  // unscaled seconds from the first step before it gives up

  private:
    bool ClickButtonWithOperation(const std::string& operation);
    void Drive();
    // The highest speed (km/h) the mission pieces ahead allow: slow into boarding and loading
    // points, stop for anyone on the road in front. Unlimited is a large number.
    static float SpeedForMissionPieces(eng::GameObject& vehicle, int level);
    void Finish(Outcome o, std::string message);

    Outcome outcome_ = Outcome::Running;
    std::string message_;
    int waypoint_ = 0;
    double completedAt_ = -1;
    double startedAt_ = -1;
    bool nextPressed_ = false;
    int pendingRelease_ = -1;
    eng::Vector2 pendingPos_{0, 0};
    double lastClick_ = -10;
    std::string route_;
    eng::GameObject* driving_ = nullptr;  // the vehicle driven at the last step
};

}  // namespace app
