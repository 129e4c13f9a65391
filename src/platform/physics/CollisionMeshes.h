#pragma once
// Vertex and triangle lists of the named shapes a MeshCollider can take, sized as the
// renderer's MeshRenderer shapes so a collider matches what is drawn: centred on the origin,
// "Box" (or "Cube"): size = full extents; "Cylinder", "Cone": size.x and size.z the base
// diameters, size.y the height (a cone's tip up); "Sphere": size = diameters; "Capsule": size.x
// the diameter, size.y the whole height; "Plane": size.x by size.z at y = 0. Names ignore case.
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace eng {

class CollisionMeshes {
  public:
    // False when the name is none of the above.
    static bool Build(std::string_view name, const Vector3& size, std::vector<Vector3>& vertices,
                      std::vector<int>& triangles);
    static bool Known(std::string_view name);
    static bool IsBox(std::string_view name);
};

}  // namespace eng
