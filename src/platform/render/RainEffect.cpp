/*
 * Registers the rain component and exposes its five tunable fields by name through the schema; no
 * drawing is done here.
 */
#include "platform/render/RainEffect.h"
#include "platform/core/Reflection.h"

namespace eng {

void RainEffect::Describe(Schema<RainEffect>& s) {
    s.Field("intensity", &RainEffect::intensity)
        .Field("speed", &RainEffect::speed)
        .Field("angle", &RainEffect::angle)
        .Field("tint", &RainEffect::tint)
        .Field("darken", &RainEffect::darken);
}
SR_REGISTER_COMPONENT(RainEffect)

}  // namespace eng
