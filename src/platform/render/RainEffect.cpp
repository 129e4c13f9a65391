/*
 * Lists the rain component's tunable fields in its schema and registers its type.
 */
#include "platform/render/RainEffect.h"
#include "platform/core/Reflection.h"

namespace eng {

void RainEffect::Describe(Schema<RainEffect>& s) {
    SR_FIELDS(s, RainEffect, intensity, speed, angle, tint, darken);
}
SR_REGISTER_COMPONENT(RainEffect)

}  // namespace eng
