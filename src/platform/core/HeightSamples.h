#pragma once
// Height samples a component offers the others on its object (the terrain's collider to the
// renderer that draws it), so physics and drawing share one set without including each other.
// Samples run along +X (SamplesX per row) and +Z (SamplesZ rows) over Size().x by Size().z
// metres from the object, each 0..1 times Size().y.
#include <vector>

#include "platform/core/Math.h"

namespace eng {

class HeightSamples {
  public:
    virtual ~HeightSamples() = default;
    virtual int SamplesX() const = 0;
    virtual int SamplesZ() const = 0;
    virtual const std::vector<float>& Heights() const = 0;
    virtual const Vector3& Size() const = 0;
};

}  // namespace eng
