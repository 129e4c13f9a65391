#pragma once
// Full-screen rain over a camera's image: slanted streaks falling through the picture and a
// slight grey wash. Put it on the camera's object; it draws only while enabled.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/TypeInfo.h"

namespace eng {

class RainEffect : public Behaviour {
  public:
    float intensity = 0.75f;                 // how many streaks, 0..1
    float speed = 1.4f;                      // screen heights per second a streak falls, 0.1..10
    float angle = 12;                        // slant of the streaks, degrees from vertical, -45..45
    Color tint{0.80f, 0.84f, 0.90f, 0.45f};  // streak colour; alpha = streak opacity
    float darken = 0.22f;                    // grey wash over the image (heavier at the top), 0..1

    static void Describe(Schema<RainEffect>& s);
};

}  // namespace eng
