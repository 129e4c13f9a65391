/*
 * Makes a Bullet shape from one of three sources: the object's MeshSource, a named shape, or the
 * collider's own vertex and triangle lists. Geometry picks the source and returns unscaled points;
 * BuildShape scales them and chooses between a box, a convex hull and a triangle mesh, while
 * Volume measures their bounds. Both gather the geometry afresh on each call, so the setters need
 * only store values and call ShapeChanged.
 */
#include "platform/physics/MeshCollider.h"
#include "platform/core/Reflection.h"

#include <algorithm>

#include <btBulletCollisionCommon.h>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/MeshSource.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/CollisionMeshes.h"

namespace eng {

namespace {

// A triangle mesh shape that owns its triangles (Bullet's shape only points at them).
struct MeshHolder {
    std::unique_ptr<btTriangleMesh> mesh;
};
// MeshHolder comes first among the bases so that the triangles exist before Bullet's constructor
// reads them, and are destroyed after the shape that points at them.
class OwnedMeshShape : private MeshHolder, public btBvhTriangleMeshShape {
  public:
    explicit OwnedMeshShape(std::unique_ptr<btTriangleMesh> m)
        : MeshHolder{std::move(m)}, btBvhTriangleMeshShape(MeshHolder::mesh.get(), true) {}
};

}  // namespace

void MeshCollider::Describe(Schema<MeshCollider>& s) {
    // By hand: the stored keys are the private members' names without their underscore.
    s.Base<Collider>()
        .Field("convex", &MeshCollider::convex_)
        .Field("mesh", &MeshCollider::mesh_)
        .Field("size", &MeshCollider::size_)
        .Field("vertices", &MeshCollider::vertices_)
        .Field("triangles", &MeshCollider::triangles_)
        .Field("sharedMesh", &MeshCollider::sharedMesh_);
}

void MeshCollider::SetConvex(bool on) {
    convex_ = on;
    ShapeChanged();
}

void MeshCollider::SetMesh(const std::string& name, const Vector3& size) {
    mesh_ = name;
    size_ = size;
    ShapeChanged();
}

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles) {
    // A name left here would win over the new lists in Geometry.
    mesh_.clear();
    vertices_ = std::move(vertices);
    triangles_ = std::move(triangles);
    ShapeChanged();
}

void MeshCollider::SetSharedMesh(bool on) {
    sharedMesh_ = on;
    ShapeChanged();
}

// sharedMesh_ is asked first, then the name, then the stored lists. A false result means there is
// nothing to build from, and BuildShape then returns null.
bool MeshCollider::Geometry(std::vector<Vector3>& v, std::vector<int>& t) const {
    if (sharedMesh_) {
        const auto* source = gameObject().GetComponent<MeshSource>();
        if (!source) {
            Log::Warning("MeshCollider on '" + gameObject().Name() + "': sharedMesh without a MeshRenderer");
            v.clear();
            t.clear();
            return false;
        }
        return source->SolidTriangles(v, t);
    }
    if (!mesh_.empty()) {
        if (CollisionMeshes::Build(mesh_, size_, v, t)) return true;
        Log::Warning("MeshCollider on '" + gameObject().Name() + "': unknown mesh '" + mesh_ + "'");
        return false;
    }
    v = vertices_;
    t.clear();
    // Triangles that point outside the vertex list are dropped, not trusted.
    for (size_t i = 0; i + 2 < triangles_.size(); i += 3) {
        int a = triangles_[i], b = triangles_[i + 1], c = triangles_[i + 2];
        const int n = int(v.size());
        // Indices run from 0 to n - 1: with 4 vertices, the triangle (0, 1, 4) is left out whole.
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
        t.insert(t.end(), {a, b, c});
    }
    // Vertices without triangles still count as geometry; BuildShape wraps a hull around them.
    return !v.empty();
}

std::unique_ptr<btCollisionShape> MeshCollider::BuildShape(const Vector3& scale, bool dynamicBody) const {
    std::vector<Vector3> v;
    std::vector<int> t;
    if (!Geometry(v, t)) return nullptr;
    // The scale is baked into the points, so the shape itself needs no scaling.
    for (Vector3& p : v) p *= scale;
    bool hull = convex_ || t.empty();
    if (!hull && dynamicBody) {
        Log::Warning("MeshCollider on '" + gameObject().Name() +
                     "': a triangle mesh cannot move with a dynamic body; using its convex hull");
        hull = true;
    }
    if (hull) {
        // A convex box is built exactly from half extents: size (2, 1, 4) at scale 1 gives (1,
        // 0.5, 2). The lower limit keeps a flat box from having no thickness.
        if (convex_ && CollisionMeshes::IsBox(mesh_))
            return std::make_unique<btBoxShape>(
                bt::ToBt(glm::max(glm::abs(size_ * scale) * 0.5f, Vector3(1e-4f))));
        auto shape = std::make_unique<btConvexHullShape>();
        // Passing false puts off the bounds update, which would otherwise run for each point; the
        // call after the loop does it once.
        for (const Vector3& p : v) shape->addPoint(bt::ToBt(p), false);
        shape->recalcLocalAabb();
        shape->optimizeConvexHull();
        // Bullet rounds a hull outwards by its margin: keep that to a centimetre.
        shape->setMargin(0.01f);
        return shape;
    }
    // 32-bit indices allow large meshes, and three-component vertices save memory.
    auto mesh = std::make_unique<btTriangleMesh>(true, false);
    for (size_t i = 0; i + 2 < t.size(); i += 3)
        mesh->addTriangle(bt::ToBt(v[size_t(t[i])]), bt::ToBt(v[size_t(t[i + 1])]),
                          bt::ToBt(v[size_t(t[i + 2])]));
    return std::make_unique<OwnedMeshShape>(std::move(mesh));
}

// The volume of the bounding box, not of the mesh itself, which needs no closed surface. Each side
// counts as at least a millimetre so flat meshes keep some weight: a 10 by 10 plane gives 10 *
// 0.001 * 10 = 0.1. Without geometry the answer is 0.
float MeshCollider::Volume(const Vector3& scale) const {
    std::vector<Vector3> v;
    std::vector<int> t;
    if (!Geometry(v, t) || v.empty()) return 0;
    Vector3 lo(1e30f), hi(-1e30f);
    for (const Vector3& p : v) {
        lo = glm::min(lo, p * scale);
        hi = glm::max(hi, p * scale);
    }
    Vector3 d = hi - lo;
    return std::max(d.x, 1e-3f) * std::max(d.y, 1e-3f) * std::max(d.z, 1e-3f);
}

SR_REGISTER_COMPONENT(MeshCollider)

}  // namespace eng
