/*
 * Makes the sky component known to reflection, with one described field, its material.
 */
#include "platform/render/Skybox.h"
#include "platform/core/Reflection.h"

namespace eng {

void Skybox::Describe(Schema<Skybox>& s) {
    s.Field("material", &Skybox::material);
}
SR_REGISTER_COMPONENT(Skybox)

}  // namespace eng
