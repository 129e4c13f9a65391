#pragma once
// What a component that draws a mesh offers the colliders of its object: the very triangles it
// draws that are solid (a road's surface, not its paint), so a collider can be what is seen
// without the physics knowing how drawing works.
#include <vector>

#include "platform/core/Math.h"

namespace eng {

class MeshSource {
  public:
    virtual ~MeshSource() = default;
    // Corners in the object's space, three indices a triangle; false when there are none.
    virtual bool SolidTriangles(std::vector<Vector3>& vertices, std::vector<int>& triangles) const = 0;
};

}  // namespace eng
