#pragma once
// The driving camera rig: it moves its own object (the camera sits below it) to follow the
// driven vehicle in one of its views. Chase views swing round behind the vehicle's heading
// smoothly, without lagging behind its speed; the cab view rides with the driver; the top view
// looks straight down, the vehicle's forward up the screen.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/TypeInfo.h"
#include "platform/packages/vehicle/DrivingView.h"

namespace eng {

class DrivingCamera : public Behaviour {
  public:
    static void Describe(Schema<DrivingCamera>& s);

    Ref<Transform> target;           // the vehicle followed
    std::vector<DrivingView> views;  // empty: near chase, far chase, cab, top
    int currentView = 0;             // index into views

    // Follows this vehicle, and the driving controls act on it.
    void SetCameraTarget(GameObject* vehicle);
    void NextCameraView();
    void SetCameraView(int index);
    const DrivingView* View() const;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

  private:
    void Follow(float dt, bool snap);
    float heading_ = 0;  // degrees, the chase views' smoothed heading
    bool snap_ = true;
};

}  // namespace eng
