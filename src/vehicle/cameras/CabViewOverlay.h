#pragma once
// The driver's surroundings in the cab view: shows its overlay (windscreen frame, dashboard)
// while the driving camera is in a cab view and hides it in every other view.
#include "platform/core/Engine.h"
#include "platform/packages/vehicle/DrivingCamera.h"

class CabViewOverlay : public eng::Behaviour {
  public:
    eng::Ref<eng::DrivingCamera> camera;
    eng::Ref<eng::GameObject> overlay;

    static void Describe(eng::Schema<CabViewOverlay>& s);
    void Start() override;
    void LateUpdate() override;
    bool InCab() const;
};
