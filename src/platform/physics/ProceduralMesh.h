#pragma once
// Vertex and triangle lists of the named procedural meshes, at their unit sizes: "Cube" (1 m
// edges), "Sphere" (0.5 m radius), "Capsule" (0.5 m radius, 2 m tall along Y), "Cylinder" (0.5 m
// radius, 2 m tall along Y), "Cone" (0.5 m base radius, 1 m tall along Y, centred), "Plane"
// (10 m square on XZ), "Quad" (1 m square on XY). Centred on the origin. Names ignore case.
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace eng {

class ProceduralMesh {
  public:
    // False when the name is none of the above.
    static bool Build(std::string_view name, std::vector<Vector3>& vertices, std::vector<int>& triangles);
    static bool Known(std::string_view name);
    static bool IsBox(std::string_view name);  // "Cube" or "Box"
};

}  // namespace eng
