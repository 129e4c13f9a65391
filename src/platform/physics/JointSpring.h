#pragma once
#include "platform/core/TypeInfo.h"

namespace eng {

// A wheel's suspension spring. The spring pushes with spring x (compression - targetPosition x
// travel), where compression is measured from full extension; the damper adds damper x the
// compression speed. The push never pulls the body down.
struct JointSpring {
    float spring = 35000.f;  // N/m, >= 0
    float damper = 4500.f;   // N*s/m, >= 0
    float targetPosition =
        0.5f;  // 0..1 of the travel: where the spring alone is relaxed (0 = fully extended)

    static void Describe(Schema<JointSpring>& s);
};

}  // namespace eng
