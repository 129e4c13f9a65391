#pragma once
// A short shake of the object it sits on (the driving camera). The shake works on the local
// pose, so a camera carried by a moving rig keeps following it.
#include "platform/core/Engine.h"

class CameraShake : public eng::Behaviour {
  public:
    static void Describe(eng::Schema<CameraShake>& s);
    void Shake();
    void Update() override;

    bool Shaking() const { return shake_intensity > 0; }

  private:
    eng::Vector3 originPosition{0, 0, 0};
    eng::Quaternion originRotation;
    float shake_decay = 0;
    float shake_intensity = 0;
};
