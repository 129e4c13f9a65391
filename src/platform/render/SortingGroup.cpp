/*
 * Registers a component with an empty schema, having no settings.
 */
#include "platform/render/SortingGroup.h"

#include "platform/core/Reflection.h"

namespace eng {

void SortingGroup::Describe(Schema<SortingGroup>&) {}
SR_REGISTER_COMPONENT(SortingGroup)

}  // namespace eng
