#pragma once
// The trailer coupling: when the tractor's "Joint" collider touches it, tractor and trailer give
// way to one combined truck; the objective dialog's confirmation (GoOn) records the hand-over.
#include "platform/core/Engine.h"

namespace eng {
class Button;
class Collider;
}  // namespace eng

class JointScript : public eng::Behaviour {
  public:
    eng::Ref<eng::GameObject> Front;            // the tractor; empty: the level's vehicle
    eng::Ref<eng::GameObject> Back;             // the trailer
    eng::Ref<eng::GameObject> cameraView;       // shown when the hand-over is confirmed
    eng::Ref<eng::GameObject> FrontPos;         // the tractor's place and heading at attachment
    eng::Ref<eng::GameObject> FinalTruck;       // the combined truck driven from now on
    eng::Ref<eng::GameObject> ParkingPosition;  // the final parking zone

    static void Describe(eng::Schema<JointScript>& s);
    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter(eng::Collider& other) override;

    void JointFixing();
    void GoOn();

    bool IsJoint() const { return isJoint; }

  private:
    void ListenForConfirmation();
    void StopListening();
    bool isJoint = false;
    eng::Ref<eng::Button> confirm_;
    int token_ = 0;
};
