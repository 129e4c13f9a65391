#pragma once
// Clips the element's children to its own rectangle on screen: what lies outside is neither
// drawn nor hit by a pointer (a carousel slides its items in and out behind its edges). Masks
// nest: a child of two is cut to both. The element's own graphic draws as usual.
#include "platform/core/Component.h"
#include "platform/core/TypeInfo.h"

namespace eng {

class Mask : public Behaviour {
  public:
    static void Describe(Schema<Mask>& s);
};

}  // namespace eng
