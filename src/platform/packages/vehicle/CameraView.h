#pragma once
#include <string>

#include "platform/core/Math.h"
#include "platform/core/Reflection.h"

namespace eng {

enum class CameraViewKind { Chase, Cab, Top };

// One view of the driving camera.
struct CameraView {
    std::string name;                          // for menus and logs
    CameraViewKind kind = CameraViewKind::Chase;
    Vector3 offset{0, 3.5f, -9.f};             // m: chase, behind and above the vehicle; top, above it
    float lookHeight = 1.8f;                   // m above the vehicle's origin where a chase view looks
    float lookAhead = 3.f;                     // m ahead of the vehicle where a chase view looks
    float followSharpness = 4.f;               // 1/s: how fast the view swings round behind the vehicle

    static void Describe(Schema<CameraView>& s) {
        s.Field("name", &CameraView::name)
            .Field("kind", &CameraView::kind)
            .Field("offset", &CameraView::offset)
            .Field("lookHeight", &CameraView::lookHeight)
            .Field("lookAhead", &CameraView::lookAhead)
            .Field("followSharpness", &CameraView::followSharpness);
    }
};

}  // namespace eng
