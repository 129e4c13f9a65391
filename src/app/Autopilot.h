#pragma once
// Plays a level as a player would, for tests and `--autoplay`: confirms the objective, starts
// the engine, drives the selected vehicle along the level's "Route" waypoints into the zone,
// stops there, and presses the buttons of the dialog that follows.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/packages/vehicle/DriverInput.h"
#include "platform/packages/waypoint/WaypointMover.h"
#include "platform/ui/Button.h"

class GameplayScript;
namespace eng {
class VehicleController;
}
class SwitchToTruck;

namespace app {

class Autopilot {
  public:
    enum class Outcome { Running, Completed, Failed, Error };
    virtual ~Autopilot() = default;

    // Call before each engine frame.
    void Step();
    Outcome Result() const { return outcome_; }
    // The pedals and steering the last step gave the vehicle, if it gave any: a recorder keeps
    // them as the frame's input, so a replay needs no autopilot.
    const std::optional<eng::DriverInput>& LastDrive() const { return lastDrive_; }
    const std::string& Message() const { return message_; }
    // After completion, press Next (and finish once the next scene is asked for).
    bool pressNext = true;
    // Without Next: game seconds the completion dialog stays up before the pilot finishes.
    float settle = 3;
    float timeout = 600;  // unscaled seconds from the first step before it gives up
    // Once the level's hand-over is stored, press Restart (from the pause dialog) and play the
    // restarted level, which begins after the hand-over, to its end.
    bool restartAfterHandOver = false;

  protected:
    // Drives the vehicle for this step, once the dialogs and the dashboard are seen to: along the
    // level's "Route" here; another driver may steer its own way.
    virtual void Drive();

  private:
    bool ClickButtonWithOperation(std::string_view operation);
    // The highest speed (km/h) the mission pieces ahead allow: slow into boarding and loading
    // points, stop for anyone on the road in front. Unlimited is a large number.
    float SpeedForMissionPieces(eng::GameObject& vehicle, int level);
    void Finish(Outcome o, std::string message);
    // A new level controller (a level loaded or restarted): the route begins again.
    void BeginLevel(const GameplayScript& gs);
    bool BackUpToTrailer(eng::GameObject& bus, float speed, float& wanted, eng::DriverInput& input);
    // What the pilot looks for, found once per scene (and again when objects come or go)
    // instead of by searching every object each frame: fn(T&) for each active and enabled T.
    template <class T, class Fn>
    void ForEachLive(Fn&& fn);
    template <class Zone>
    void HoldForZone(eng::Vector3 pos, float speed, float& throttle, float& brake);
    const std::vector<eng::Ref<eng::Component>>& Indexed(size_t slot, bool (*matches)(eng::Component&));
    // One slot per kind of component the autopilot looks for, numbered on first use.
    template <class T>
    static size_t SlotOf() {
        static const size_t slot = slots_++;
        return slot;
    }
    inline static size_t slots_ = 0;

    void DriveBy(eng::VehicleController& vc, const eng::DriverInput& input);
    Outcome outcome_ = Outcome::Running;
    std::optional<eng::DriverInput> lastDrive_;
    std::string message_;
    int waypoint_ = 0;
    double completedAt_ = -1;
    double startedAt_ = -1;
    bool nextPressed_ = false;
    int pendingRelease_ = -1;
    eng::Vector2 pendingPos_{0, 0};
    double lastClick_ = -10;
    std::string route_;
    uint64_t level_ = 0;                  // the level controller's object (its serial, never reused)
    bool restarted_ = false;              // Restart pressed after the hand-over
    eng::GameObject* driving_ = nullptr;  // the vehicle driven at the last step
    bool reverse_ = false;                // backing up to a trailer
    const GameplayScript* indexedFor_ = nullptr;
    uint64_t indexedUpTo_ = 0;  // the newest object the index has seen (its serial)
    struct IndexEntry {
        size_t generation = 0;
        bool (*matches)(eng::Component&) = nullptr;
        std::vector<eng::Ref<eng::Component>> components;
    };
    void Reindex(uint64_t after);
    size_t indexGeneration_ = 1;
    std::vector<std::unique_ptr<IndexEntry>> index_;  // by slot
    // For each concrete component type met, the entries it belongs to: one pass over the scene
    // fills every entry, with one look-up per component instead of a cast per entry.
    std::unordered_map<std::type_index, std::vector<IndexEntry*>> entriesOf_;
    std::unordered_map<const eng::Component*, eng::Ref<eng::WaypointMover>> moverOf_;  // a walker's mover
};

template <class T, class Fn>
void Autopilot::ForEachLive(Fn&& fn) {
    const auto& all = Indexed(SlotOf<T>(), [](eng::Component& c) { return dynamic_cast<T*>(&c) != nullptr; });
    for (const eng::Ref<eng::Component>& ref : all)
        if (eng::Component* c = ref.Get(); c && c->IsActiveAndEnabled()) fn(static_cast<T&>(*c));
}

}  // namespace app
