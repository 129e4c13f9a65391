#pragma once
// A shape from a mesh: either a named shape ("Box", "Sphere", "Capsule", "Cylinder", "Cone",
// "Plane") of the given size, as the renderer's MeshRenderer draws it (see CollisionMeshes.h),
// vertex and triangle lists the scene gives, or (sharedMesh) the very triangles the object's
// MeshRenderer draws, its solid parts only (a road strip without its paint and kerbs), so what
// a wheel rolls on is what the player sees. Convex colliders wrap the points in a hull and may move with any
// body; a triangle mesh is for static and kinematic geometry (under a dynamic body it falls back to its hull,
// with a warning).
#include <string>
#include <vector>

#include "platform/physics/Collider.h"

namespace eng {

class MeshCollider : public Collider {
  public:
    static void Describe(Schema<MeshCollider>& s);

    bool Convex() const { return convex_; }
    void SetConvex(bool on);
    const std::string& Mesh() const { return mesh_; }
    const Vector3& Size() const { return size_; }
    void SetMesh(const std::string& shapeName, const Vector3& size = Vector3(1));
    void SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles);
    const std::vector<Vector3>& Vertices() const { return vertices_; }
    const std::vector<int>& Triangles() const { return triangles_; }
    bool SharedMesh() const { return sharedMesh_; }
    void SetSharedMesh(bool on);
    // The vertex and triangle lists in use: the named mesh's, the renderer's or the given ones.
    bool Geometry(std::vector<Vector3>& vertices, std::vector<int>& triangles) const;

  protected:
    std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale, bool dynamicBody) const override;
    float Volume(const Vector3& scale) const override;

  private:
    bool convex_ = false;            // true: hull of the points, usable on dynamic bodies
    std::string mesh_;               // shape name; empty: use vertices and triangles
    Vector3 size_{1, 1, 1};          // m, the named shape's size (as MeshRenderer's size)
    std::vector<Vector3> vertices_;  // m, local space
    std::vector<int> triangles_;     // three vertex indices per triangle
    bool sharedMesh_ = false;        // true: the MeshRenderer's solid triangles instead
};

}  // namespace eng
