#pragma once
// A test driver that plays a level the way a person at a keyboard does: the steering keys give
// full left, full right or nothing, the pedals full throttle, full brake or nothing, and every
// decision reaches the keys 0.25 s after what it was based on. It sees what is on the screen:
// the road surface within sight ahead, the guidance arrow's direction, the zone and the
// markers once they are near, the people on the road and the bars that fill on screen. The
// dialogs and the dashboard it leaves to the autopilot it is built on.
#include <deque>
#include <vector>

#include "app/Autopilot.h"
#include "platform/core/Math.h"

class ArrowHandlerScript;

namespace test_support {

class KeyOnlyDriver : public app::Autopilot {
  public:
    static constexpr float kReaction = 0.25f;  // s from seeing to pressing
    static constexpr float kSight = 45;        // m of road seen ahead

  protected:
    void Drive() override;

  private:
    // What the keys are set to: -1, 0 or 1 each.
    struct Keys {
        int steer = 0;
        int pedal = 0;  // 1 throttle, -1 brake (which backs up once stopped)
    };
    Keys Decide(eng::GameObject& bus, float speedKmh, float yawRate);
    // What there is to see in the level being played: the middle of every road surface, the
    // guidance arrow, the people about and the zones that hold the vehicle.
    void Look(eng::GameObject& level);
    // The bearing (degrees, + right) of the road's middle this far ahead; seen: there is one.
    float RoadAhead(const eng::Transform& t, float reach, float arrowBearing, bool hasArrow,
                    bool& seen) const;
    // Metres right of the road's middle (negative: left) to keep clear of what stands in the way
    // along the road ahead: to the near point (bearing, distance), and on to the far one.
    float LaneClearOf(const eng::Transform& t, float nearAim, float nearReach, float farAim, float farReach);
    // The bearing (degrees, + right) and distance of the guidance arrow's target.
    bool Arrow(const eng::Transform& t, float& bearing, float& distance);

    std::vector<eng::Vector3> centre_;
    eng::Ref<ArrowHandlerScript> arrow_;
    std::vector<eng::Ref<eng::Transform>> walkers_;
    std::vector<eng::Ref<eng::Component>> zones_;
    const eng::GameObject* roadsOf_ = nullptr;
    double roadsSeenAt_ = -1;
    std::deque<std::pair<double, Keys>> pending_;  // decided at (game time), waiting for the reaction
    Keys keys_;
    float lastAim_ = 0;
    float laneOffset_ = 0, blockedAt_ = -100;
    const eng::Transform* reached_ = nullptr;  // the stop last stood on
    double standingSince_ = -1;
    float speedKmh_ = 0;
    double stuckSince_ = -1, backUntil_ = -1;
};

}  // namespace test_support
