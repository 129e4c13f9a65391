/*
 * Lists the sky's one field, material, and registers the component.
 */
#include "platform/render/Skybox.h"
#include "platform/core/Reflection.h"

namespace eng {

void Skybox::Describe(Schema<Skybox>& s) {
    SR_FIELDS(s, Skybox, material);
}
SR_REGISTER_COMPONENT(Skybox)

}  // namespace eng
