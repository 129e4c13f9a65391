#pragma once
// Tyre grip against slip. Rising from zero, the curve peaks at (extremumSlip, extremumValue) and
// falls to (asymptoteSlip, asymptoteValue), flat beyond. Values are friction coefficients: times
// stiffness and the wheel's load they give the most force the tyre can take in that direction.
// Forward slip is the slip ratio ((rim speed - ground speed) / speed); sideways slip is the slip
// angle in radians.
#include "platform/core/TypeInfo.h"

namespace eng {

struct WheelFrictionCurve {
    float extremumSlip = 0.4f;    // slip at the peak, > 0
    float extremumValue = 1.f;    // grip coefficient at the peak, >= 0
    float asymptoteSlip = 0.8f;   // slip from which the grip stays flat, > extremumSlip
    float asymptoteValue = 0.5f;  // grip coefficient while sliding, >= 0
    float stiffness = 1.f;        // multiplier of both values, >= 0 (a wet road is lower)

    static void Describe(Schema<WheelFrictionCurve>& s);

    // The curve itself at |slip|, times stiffness.
    float Evaluate(float slip) const;
    // The grip the tyre holds at |slip|: the peak until the slip passes it, so a tyre that does
    // not slide grips fully (static friction), then the falling part of the curve.
    float Limit(float slip) const;
};

}  // namespace eng
