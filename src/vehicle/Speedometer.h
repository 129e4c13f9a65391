#pragma once
// The driving screen's speedometer: reads the driven vehicle's speed (the store's transient
// "CarSpeed", km/h) every frame and shows it as a number, an arc filled from the dial's start
// and a needle turned over the dial's sweep.
#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class Speedometer : public eng::Behaviour {
  public:
    eng::Ref<eng::Text> readout;       // the whole km/h
    eng::Ref<eng::Image> arc;          // a filled image; fillAmount = share of the sweep
    eng::Ref<eng::GameObject> needle;  // turned about z, pointing up at 0 degrees
    float maxSpeed = 120;              // km/h at the end of the sweep
    float sweep = 270;                 // degrees from no speed to maxSpeed

    static void Describe(eng::Schema<Speedometer>& s);
    void Update() override;
    // The needle's turn about z (counter-clockwise positive) for a speed.
    float NeedleAngle(float kmh) const;
};
