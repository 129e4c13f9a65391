#include "app/Autopilot.h"

#include <cmath>

#include "core/PrefKeys.h"
#include "level/GameplayScript.h"
#include "missions/hand_overs/JointScript.h"
#include "missions/hand_overs/SwitchToTruck.h"
#include "missions/hazards/CharacterAnimScript.h"
#include "missions/passenger/DropPassenger.h"
#include "missions/passenger/PassengerPicking.h"
#include "missions/troops_cargo/SetCargoOntrucks.h"
#include "missions/troops_cargo/parkingAtPoint.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/packages/vehicle/VehicleController.h"
#include "platform/packages/waypoint/WaypointMover.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Scenes.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace app {

namespace {
constexpr int kPointer = 7;  // a finger of its own, so a real mouse does not interfere

bool IsUp(const eng::Ref<eng::GameObject>& g) {
    return g && g->ActiveInHierarchy();
}

eng::GameObject* ActiveLevelRoot(GameplayScript& gs) {
    for (auto& l : gs.levels)
        if (IsUp(l)) return l.Get();
    return nullptr;
}

}  // namespace

// The passenger's zones: creep in, stand until the bar is full, and stand through the police
// reveal after the drop-off (the cut-scenes themselves hide the vehicle).
template <class Zone>
void Autopilot::HoldForZone(eng::Vector3 pos, float speed, float& throttle, float& brake) {
    ForEachLive<Zone>([&](Zone& zone) {
        eng::Vector3 d = zone.transform().Position() - pos;
        d.y = 0;
        if (zone.IsFilling() || zone.IsHolding()) {
            throttle = 0;
            brake = 1;
        } else if (!zone.isParked && glm::length(d) < 30.f && speed > 10.f) {
            throttle = 0;
            brake = 0.5f;
        }
    });
}

void Autopilot::BeginLevel(const GameplayScript& gs) {
    level_ = gs.gameObject().Serial();
    waypoint_ = 0;
    driving_ = nullptr;
    reverse_ = false;
}

void Autopilot::Finish(Outcome o, std::string message) {
    outcome_ = o;
    message_ = std::move(message);
    eng::Input::SetKey(eng::Key::Up, false);
    eng::Log::Info("autopilot: " + message_);
}

const std::vector<eng::Ref<eng::Component>>& Autopilot::Indexed(size_t slot,
                                                                bool (*matches)(eng::Component&)) {
    eng::Engine& e = eng::Engine::Current();
    if (indexedFor_ != GameplayScript::gsh.Get()) {
        indexedFor_ = GameplayScript::gsh.Get();
        ++indexGeneration_;
    }
    if (index_.size() <= slot) index_.resize(slot + 1);
    if (!index_[slot]) {
        index_[slot] = std::make_unique<IndexEntry>();
        index_[slot]->matches = matches;
        entriesOf_.clear();  // a new kind may claim types already met
    }
    IndexEntry& entry = *index_[slot];
    if (entry.generation != indexGeneration_)
        Reindex(0);
    else if (indexedUpTo_ != e.ObjectsCreated())
        Reindex(indexedUpTo_);  // objects made since: add theirs; the destroyed drop out by themselves
    return entry.components;
}

void Autopilot::Reindex(uint64_t after) {
    eng::Engine& e = eng::Engine::Current();
    if (after == 0) {
        moverOf_.clear();
        for (auto& entry : index_)
            if (entry) {
                entry->generation = indexGeneration_;
                entry->components.clear();  // keeps its memory
            }
    }
    indexedUpTo_ = e.ObjectsCreated();
    e.ForEachObject(
        [&](eng::GameObject& g) {
            if (g.Serial() <= after) return true;
            for (auto& c : g.Components()) {
                auto [it, added] = entriesOf_.try_emplace(std::type_index(typeid(*c)));
                if (added)
                    for (auto& entry : index_)
                        if (entry && entry->matches(*c)) it->second.push_back(entry.get());
                for (IndexEntry* entry : it->second) entry->components.emplace_back(c.get());
            }
            return true;
        },
        true);
}

bool Autopilot::ClickButtonWithOperation(std::string_view operation) {
    eng::Engine& e = eng::Engine::Current();
    if (e.Clock().realTime - lastClick_ < 0.3) return false;  // one press at a time, as a hand would
    bool clicked = false;
    ForEachLive<eng::Button>([&](eng::Button& button) {
        eng::Button* b = &button;
        if (clicked || !b->interactable) return;
        bool match = false;
        for (auto& binding : b->onClick) match = match || binding.operation == operation;
        if (!match) return;
        clicked = true;
        lastClick_ = e.Clock().realTime;
        if (auto* rt = b->gameObject().GetComponent<eng::RectTransform>()) {
            pendingPos_ = rt->ScreenRect().Center();
            eng::Input::PointerDown(kPointer, pendingPos_);
            pendingRelease_ = 1;
        } else {
            b->Click();
        }
    });
    return clicked;
}

void Autopilot::DriveBy(eng::VehicleController& vc, const eng::DriverInput& input) {
    vc.DriveBy(input);
    lastDrive_ = input;
}

void Autopilot::Step() {
    lastDrive_.reset();
    if (outcome_ != Outcome::Running) return;
    if (pendingRelease_ == 0) eng::Input::PointerUp(kPointer, pendingPos_);
    if (pendingRelease_ >= 0) {
        --pendingRelease_;
        return;
    }
    eng::Engine& e = eng::Engine::Current();
    // The time-out runs on the unscaled clock from the first step, in every scene: a paused
    // game or a scene without a level controller cannot hold it up.
    if (startedAt_ < 0) startedAt_ = e.Clock().realTime;
    if (e.Clock().realTime - startedAt_ > timeout) {
        Finish(Outcome::Failed, "the level did not end within " + std::to_string(int(timeout)) + " s");
        return;
    }
    GameplayScript* gs = GameplayScript::gsh.Get();
    if (!gs || !gs->IsActiveAndEnabled()) {
        // Next or Home has left the level (into the menu, for levels 5 and on): the outcome
        // was known when the completion dialog showed.
        if (completedAt_ >= 0) Finish(Outcome::Completed, "level complete");
        return;
    }
    if (gs->gameObject().Serial() != level_) BeginLevel(*gs);
    if (IsUp(gs->LevelFailDialog)) {
        Finish(Outcome::Failed,
               "level failed: " + (gs->GameOverText ? gs->GameOverText->text : std::string("?")));
        return;
    }
    if (IsUp(gs->LevelCompleteDialog)) {
        if (completedAt_ < 0) {
            completedAt_ = e.Clock().gameTime;
            eng::Vector3 p = gs->BUS ? gs->BUS->transform().Position() : eng::Vector3(0);
            eng::Log::Info("autopilot: completed after " + std::to_string(int(completedAt_)) + " s at (" +
                           std::to_string(int(p.x)) + ", " + std::to_string(int(p.z)) + ")");
        }
        if (!pressNext) {
            if (e.Clock().gameTime - completedAt_ >= settle) Finish(Outcome::Completed, "level complete");
            return;
        }
        if (IsUp(gs->RateUsDialogue)) {
            ClickButtonWithOperation("NotNowClicked");
            return;
        }
        // Let the count-up run to its end, as a player watching it would.
        if (!nextPressed_ && e.Clock().gameTime - completedAt_ > 3.0 &&
            ClickButtonWithOperation("NextButtonClicked"))
            nextPressed_ = true;
        return;
    }
    if (nextPressed_) {
        Finish(Outcome::Completed, "level complete");
        return;
    }
    if (IsUp(gs->ObjectiveDialog)) {
        ClickButtonWithOperation("okButtonClicked");
        return;
    }
    if (IsUp(gs->RewardedVideoDialogue)) {
        ClickButtonWithOperation("cross");
        return;
    }
    if (restartAfterHandOver && !restarted_ && gs->IsGameStarted && PrefKeys::CheckPointStatus.Get() == 1) {
        if (!IsUp(gs->pauseDialog))
            ClickButtonWithOperation("pauseButtonClicked");
        else if (ClickButtonWithOperation("restartButtonClicked"))
            restarted_ = true;
        return;
    }
    if (gs->IsGameStarted && ClickButtonWithOperation("StartEngine")) return;
    // Forward, as a player would, except while backing up to a trailer (the coupling toggles it
    // back to forward).
    if (gs->IsGameStarted && gs->isForward == reverse_ && ClickButtonWithOperation("GearButtonClicked"))
        return;
    Drive();
}

void Autopilot::Drive() {
    GameplayScript& gs = *GameplayScript::gsh.Get();
    eng::GameObject* bus = gs.BUS.Get();
    if (!bus || !bus->ActiveInHierarchy()) return;
    auto* vc = bus->GetComponent<eng::VehicleController>();
    auto* rb = bus->GetComponent<eng::Rigidbody>();
    eng::GameObject* level = ActiveLevelRoot(gs);
    eng::Transform* route = level ? level->transform().Find("Route") : nullptr;
    if (!vc || !rb || !route || route->ChildCount() == 0) {
        Finish(Outcome::Error, !route ? "the level has no Route to follow" : "the vehicle cannot be driven");
        return;
    }
    const eng::Vector3 pos = bus->transform().Position();
    const int last = route->ChildCount() - 1;
    auto flat = [](eng::Vector3 v) { return eng::Vector3(v.x, 0, v.z); };
    if (bus != driving_) {
        // A hand-over: the new vehicle goes on from the first waypoint ahead of it. A level that
        // began after its hand-over (a restart) goes on from the nearest waypoint the same way.
        if (!driving_ && PrefKeys::CheckPointStatus.Get() == 1) {
            float nearest = 1e30f;
            for (int i = 0; i <= last; ++i)
                if (const float d = glm::length(flat(route->GetChild(i)->Position() - pos)); d < nearest) {
                    nearest = d;
                    waypoint_ = i;
                }
            driving_ = bus;  // from here on as after a hand-over
        }
        if (driving_)
            for (int i = waypoint_; i <= last; ++i)
                if (waypoint_ = i;
                    bus->transform().InverseTransformPoint(route->GetChild(i)->Position()).z > 0)
                    break;
        driving_ = bus;
    }
    eng::Vector3 target = route->GetChild(waypoint_)->Position();
    while (waypoint_ < last && glm::length(flat(target - pos)) < 9.f)
        target = route->GetChild(++waypoint_)->Position();

    const eng::Vector3 local = bus->transform().InverseTransformDirection(flat(target - pos));
    const float bearing = std::atan2(local.x, local.z) * eng::math::kRad2Deg;  // + is to the right
    const float distance = glm::length(flat(target - pos));
    const float speed = glm::length(rb->Velocity()) * 3.6f;  // km/h
    float wanted = std::fabs(bearing) > 20 ? 18.f : 32.f;
    if (waypoint_ == last) wanted = std::min(wanted, std::max(0.f, (distance - 1.5f) * 2.2f));
    wanted = std::min(wanted, SpeedForMissionPieces(*bus, gs.levelNumber));
    if (eng::DriverInput back; BackUpToTrailer(*bus, speed, wanted, back)) {
        back.reverseGear = !gs.isForward;
        DriveBy(*vc, back);
        return;
    }
    const float steer = std::clamp(bearing / 30.f, -1.f, 1.f);
    float throttle = 0, brake = 0;
    if (speed < wanted - 2)
        throttle = std::clamp((wanted - speed) / 10.f, 0.2f, 1.f);
    else if (speed > wanted + 3)
        brake = std::clamp((speed - wanted) / 10.f, 0.2f, 1.f);
    if (waypoint_ == last && distance < 3.f) brake = 1;
    if (wanted <= 0) {
        throttle = 0;
        brake = 1;
    }
    // A vehicle switch zone on the way: creep in and stand until its bar is full.
    ForEachLive<SwitchToTruck>([&](SwitchToTruck& z) {
        SwitchToTruck* zone = &z;
        if (zone->isParked) return;
        if (zone->IsFilling()) {
            throttle = 0;
            brake = 1;
        } else if (glm::length(flat(zone->transform().Position() - pos)) < 30.f && speed > 10.f) {
            throttle = 0;
            brake = 0.5f;
        }
    });
    HoldForZone<PassengerPicking>(pos, speed, throttle, brake);
    HoldForZone<DropPassenger>(pos, speed, throttle, brake);
    eng::DriverInput input;
    input.throttle = throttle;
    input.brake = brake;
    input.steer = steer;
    DriveBy(*vc, input);
}

float Autopilot::SpeedForMissionPieces(eng::GameObject& vehicle, int level) {
    const eng::Transform& t = vehicle.transform();
    float limit = 1e6f;
    // Anyone in the lane ahead, or about to step into it: wait until the way is clear. One who
    // stands at the kerb waiting for us lets us go first.
    bool blocked = false;
    ForEachLive<CharacterAnimScript>([&](CharacterAnimScript& walker) {
        const eng::Vector3 p = t.InverseTransformPoint(walker.transform().Position());
        auto [it, added] = moverOf_.try_emplace(&walker);
        if (added) it->second = walker.gameObject().GetComponent<eng::WaypointMover>();
        eng::WaypointMover* m = it->second.Get();
        const float reach = m && !m->IsMoving() ? 2.5f : 5.5f;
        if (p.z > -1.f && p.z < 16.f && std::fabs(p.x) < reach) blocked = true;
    });
    if (blocked) return 0;
    // A point that stops the truck when it arrives: come in slowly, as a driver would.
    auto slowNear = [&](eng::Component& point) {
        const eng::Vector3 p = t.InverseTransformPoint(point.transform().Position());
        if (p.z > -4.f && p.z < 30.f && std::fabs(p.x) < 8.f) limit = std::min(limit, 12.f);
    };
    ForEachLive<parkingAtPoint>([&](parkingAtPoint& point) { slowNear(point); });
    if (level == SetCargoOntrucks::kCargoLevel)
        ForEachLive<SetCargoOntrucks>([&](SetCargoOntrucks& point) {
            if (!point.Once) slowNear(point);
        });
    return limit;
}

// A trailer waiting at its coupling: drive past it along its lane, stop, put the gear in reverse
// and back the tractor's joint onto the coupling, steering the rear along the lane.
bool Autopilot::BackUpToTrailer(eng::GameObject& bus, float speed, float& wanted, eng::DriverInput& input) {
    constexpr float kStart = 38;  // m ahead of the coupling: where the backing-up begins
    JointScript* joint = nullptr;
    ForEachLive<JointScript>([&](JointScript& j) {
        if (!j.IsJoint()) joint = &j;
    });
    if (!joint) {
        reverse_ = false;
        return false;
    }
    const eng::Transform& yard = joint->transform();
    const eng::Vector3 at = yard.InverseTransformPoint(bus.transform().Position());
    const bool onLane = std::fabs(at.x) < 3.f && glm::dot(bus.transform().Forward(), yard.Forward()) > 0.94f;
    if (!reverse_) {
        if (onLane && at.z > 6 && at.z < kStart) wanted = std::min(wanted, 12.f);  // slow on its lane
        if (!onLane || at.z < kStart) return false;
        if (speed < 1) reverse_ = true;  // then the gear goes to reverse
        input.brake = 1;
        return true;
    }
    // Aim the rear at the lane 8 m behind it: reversing, steering right swings the rear right.
    // Only a touch of lock: the truck's fixed rear axles scrub and stall it on a full lock.
    const eng::Vector3 rear = at - eng::Vector3(0, 0, 4);
    const eng::Vector3 aim = bus.transform().InverseTransformPoint(
        yard.TransformPoint(eng::Vector3(0, 0, std::max(rear.z - 8, 0.f))));
    const float bearing = std::atan2(aim.x, -aim.z) * eng::math::kRad2Deg;
    input.steer = std::clamp(bearing / 60.f, -0.08f, 0.08f);
    if (speed < 6) input.throttle = 1;
    if (speed > 9) input.brake = 0.4f;
    return true;
}

}  // namespace app
