/*
 * Computes tyre grip from slip in two forms that share one falling branch: the full curve, and the
 * limit WheelSet multiplies by load and time step to cap tyre impulses.
 */
#include "platform/physics/WheelFrictionCurve.h"
#include "platform/core/Reflection.h"

#include <algorithm>
#include <cmath>

namespace eng {

void WheelFrictionCurve::Describe(Schema<WheelFrictionCurve>& s) {
    SR_FIELDS(s, WheelFrictionCurve, extremumSlip, extremumValue, asymptoteSlip, asymptoteValue, stiffness);
}

namespace {
float Falling(const WheelFrictionCurve& c, float s) {
    const float span = c.asymptoteSlip - c.extremumSlip;
    // A zero or negative span returns here, before it could divide.
    if (s >= c.asymptoteSlip || span <= 0) return c.asymptoteValue;
    float t = (s - c.extremumSlip) / span;
    // Smoothstep flattens both ends; with the defaults, slip 0.6 gives t = 0.5 and grip 0.75.
    t = t * t * (3.f - 2.f * t);
    return c.extremumValue + (c.asymptoteValue - c.extremumValue) * t;
}
}  // namespace

float WheelFrictionCurve::Evaluate(float slip) const {
    const float s = std::fabs(slip);
    const float k = std::max(stiffness, 0.f);
    if (extremumSlip <= 0) return k * Falling(*this, s);
    if (s <= extremumSlip) {
        float t = s / extremumSlip;
        // A parabola that levels off at the peak, meeting the falling part without a kink.
        return k * extremumValue * t * (2.f - t);
    }
    return k * Falling(*this, s);
}

float WheelFrictionCurve::Limit(float slip) const {
    const float s = std::fabs(slip);
    const float k = std::max(stiffness, 0.f);
    if (s <= extremumSlip) return k * std::max(extremumValue, 0.f);
    return k * std::max(Falling(*this, s), 0.f);
}

}  // namespace eng
