/*
 * Turns the stored speed into one share of the dial, 0 to 1, that drives both arc and needle,
 * while the number shows the speed unclamped.
 */
#include "vehicle/Speedometer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/Describe.h"
#include "core/PrefKeys.h"
#include "core/Require.h"
#include "platform/core/Reflection.h"

void Speedometer::Describe(eng::Schema<Speedometer>& s) {
    SR_FIELDS(s, Speedometer, readout, arc, needle, maxSpeed, sweep);
}
SR_REGISTER_COMPONENT(Speedometer)

namespace {
float Share(float kmh, float maxSpeed) {
    // Written as a negation so that a NaN maxSpeed is turned away along with zero and negative
    // ones.
    if (!(maxSpeed > 0) || !std::isfinite(kmh)) return 0;
    return std::clamp(std::abs(kmh) / maxSpeed, 0.f, 1.f);
}
}  // namespace

float Speedometer::NeedleAngle(float kmh) const {
    const float s = std::clamp(std::isfinite(sweep) ? sweep : 270.f, 0.f, 360.f);
    // With maxSpeed 120 and sweep 270, 0 km/h gives 135, 60 gives 0 (straight up), 120 and above
    // give -135.
    return s * 0.5f - s * Share(kmh, maxSpeed);
}

void Speedometer::Update() {
    const float kmh = PrefKeys::CarSpeed.Get();
    if (SR_REQUIRE(readout)) {
        std::string t = std::to_string(int(std::lround(std::isfinite(kmh) ? std::abs(kmh) : 0.f)));
        if (readout->text != t) readout->text = t;
    }
    if (SR_REQUIRE(arc)) arc->fillAmount = Share(kmh, maxSpeed) * std::clamp(sweep, 0.f, 360.f) / 360.f;
    if (SR_REQUIRE(needle)) needle->transform().SetLocalEulerAngles({0, 0, NeedleAngle(kmh)});
}
