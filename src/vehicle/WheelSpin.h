#pragma once
// Degrees a wheel turns this frame when it rolls at rpm revolutions per minute.
inline float WheelSpinDegrees(float rpm, float dt) {
    return rpm / 60.f * 360.f * dt;
}
