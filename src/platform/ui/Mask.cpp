/*
 * Makes Mask a registered component whose description lists no fields.
 */
#include "platform/ui/Mask.h"

#include "platform/core/Reflection.h"

namespace eng {

void Mask::Describe(Schema<Mask>&) {}
SR_REGISTER_COMPONENT(Mask)

}  // namespace eng
