#pragma once
#include <string>

#include "platform/core/Math.h"
#include "platform/core/TypeInfo.h"

namespace eng {

enum class DrivingViewKind { Chase, Cab, Top };

// One view of the driving camera.
struct DrivingView {
    std::string name;  // for menus and logs
    DrivingViewKind kind = DrivingViewKind::Chase;
    Vector3 offset{0, 3.5f, -9.f};  // m: chase, behind and above the vehicle; top, above it
    float lookHeight = 1.8f;        // m above the vehicle's origin where a chase view looks
    float lookAhead = 3.f;          // m ahead of the vehicle where a chase view looks
    float followSharpness = 4.f;    // 1/s: how fast the view swings round behind the vehicle

    static void Describe(Schema<DrivingView>& s);
};

}  // namespace eng
