#pragma once
// The transparent renderers under this object sort as one, by this object's distance from the
// camera, instead of part by part: a see-through vehicle of a hundred parts blends as one body
// behind or before another glass, and its parts stay neighbours (drawn instanced).
#include "platform/core/Component.h"
#include "platform/core/TypeInfo.h"

namespace eng {

class SortingGroup : public Behaviour {
  public:
    static void Describe(Schema<SortingGroup>& s);
};

}  // namespace eng
