#pragma once
// The vehicle switch zone: the player parks the first vehicle in it, a cut-scene plays, and the
// level goes on with the second vehicle towards the final parking place. The first vehicle
// stays there, parked (also after a restart from the checkpoint).
#include "platform/core/Engine.h"

namespace eng {
class Image;
class Collider;
}  // namespace eng

class SwitchToTruck : public eng::Behaviour {
  public:
    bool isParked = false;                    // the switch has started; never reset
    eng::Ref<eng::Image> parkingfill;         // the fill bar, 0 to 1
    eng::Ref<eng::GameObject> Car;            // the vehicle driven up; empty: the level's vehicle
    eng::Ref<eng::GameObject> FakeCar;        // the cut-scene object with its animator
    eng::Ref<eng::GameObject> FakeCar2;       // the vehicle driven after the switch
    eng::Ref<eng::GameObject> FinalParking;   // the final parking zone
    eng::Ref<eng::GameObject> playerDot;      // the player marker
    eng::Ref<eng::GameObject> closeGate;      // the gate, closed
    eng::Ref<eng::GameObject> openGate;       // the gate, open
    eng::Ref<eng::GameObject> MainCamera;     // the driving camera
    eng::Ref<eng::GameObject> ParkingCamera;  // the cut-scene camera

    static void Describe(eng::Schema<SwitchToTruck>& s);
    void Start() override;
    void Update() override;
    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;

    void MakeReadyAnimation();
    void PlayNow();
    void SwitchCar();

    bool IsFilling() const { return startFilling && !isParked; }
    bool IsCarSwitched() const { return isCarSwitched; }
    float Fill() const { return fill_; }

    static constexpr float kFillRate = 0.3f;      // of the bar per second
    static constexpr float kPlayDelay = 0.5f;     // s from the cut to the cut-scene
    static constexpr float kMissingCutScene = 1;  // s, when the cut-scene cannot reach "End"
    static constexpr float kParkHeight = 1.2f;    // m over the zone of a vehicle left there at a restart

  private:
    eng::GameObject* DrivenUp() const;
    void LeaveInZone(eng::GameObject& vehicle) const;
    bool startFilling = false;
    bool isCarSwitched = false;
    float fill_ = 0;
};
