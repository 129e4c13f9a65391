/*
 * Replaces Bullet's box-against-mesh collision with a plain overlap test for boxes that have no
 * contact response. The constructor registers four creators, covering terrain and triangle meshes
 * in both orders; each makes an Algorithm for such a box and hands solid boxes to Bullet's own
 * creator. Algorithm walks the mesh's triangles through FirstOverlap, BoxTriangle tests each one,
 * and the first hit becomes a single shallow contact. The dispatcher keeps pointers to the
 * creators, so this object must live as long as the dispatcher may use them.
 */
#include "platform/physics/TriggerMeshOverlap.h"

#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionShapes/btConcaveShape.h>
#include <BulletCollision/CollisionShapes/btTriangleCallback.h>

#include <algorithm>

namespace eng {

namespace {

// Projections of the triangle and of the box on an axis: separated when they do not meet.
bool Separated(const btVector3& axis, const btVector3& half, const btVector3& a, const btVector3& b,
               const btVector3& c) {
    // The axis need not have unit length, as both sides grow with it. For half extents (1, 1, 1)
    // and axis (1, 1, 0) the box reaches 2, so corners projecting to 2.5, 3 and 4 are separated.
    // Exact touching counts as meeting, and a zero axis separates nothing.
    const float pa = axis.dot(a), pb = axis.dot(b), pc = axis.dot(c);
    const float r =
        half.x() * std::abs(axis.x()) + half.y() * std::abs(axis.y()) + half.z() * std::abs(axis.z());
    return std::min({pa, pb, pc}) > r || std::max({pa, pb, pc}) < -r;
}

// Walks the triangles under the box's bounds, in the mesh's own frame, until one overlaps.
struct FirstOverlap : btTriangleCallback {
    // Takes mesh coordinates to the box's frame, where the box is centred on the origin and lined
    // up with the axes, as BoxTriangle requires.
    btTransform boxFromMesh;
    btVector3 half;
    bool found = false;
    int part = 0, index = 0;
    btVector3 normal{0, 1, 0};  // of the overlapping triangle, in the mesh's frame
    void processTriangle(btVector3* t, int partId, int triangleIndex) override {
        // Bullet's walk cannot be stopped from here, so the triangles after the first hit are
        // passed over cheaply.
        if (found) return;
        const btVector3 a = boxFromMesh(t[0]), b = boxFromMesh(t[1]), c = boxFromMesh(t[2]);
        if (!TriggerMeshOverlap::BoxTriangle(half, a, b, c)) return;
        found = true;
        part = partId;
        index = triangleIndex;
        // Computed from the untransformed corners, so it stays in the mesh's frame. A triangle
        // without area has no direction and leaves the default normal.
        const btVector3 n = (t[1] - t[0]).cross(t[2] - t[0]);
        if (n.length2() > 0) normal = n.normalized();
    }
};

class Algorithm : public btActivatingCollisionAlgorithm {
  public:
    // Takes one manifold from the dispatcher for its whole life; the destructor gives it back.
    Algorithm(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* w0,
              const btCollisionObjectWrapper* w1, bool swapped)
        : btActivatingCollisionAlgorithm(ci, w0, w1),
          manifold_(m_dispatcher->getNewManifold(w0->getCollisionObject(), w1->getCollisionObject())),
          swapped_(swapped) {}
    ~Algorithm() override {
        if (manifold_) m_dispatcher->releaseManifold(manifold_);
    }

    void processCollision(const btCollisionObjectWrapper* w0, const btCollisionObjectWrapper* w1,
                          const btDispatcherInfo&, btManifoldResult* out) override {
        const btCollisionObjectWrapper* boxWrap = swapped_ ? w1 : w0;
        const btCollisionObjectWrapper* meshWrap = swapped_ ? w0 : w1;
        const auto* box = static_cast<const btBoxShape*>(boxWrap->getCollisionShape());
        const auto* mesh = static_cast<const btConcaveShape*>(meshWrap->getCollisionShape());
        out->setPersistentManifold(manifold_);
        // Emptied on each run, so a pair that has moved apart keeps no contact from the step
        // before.
        manifold_->clearManifold();
        const btTransform& boxWorld = boxWrap->getWorldTransform();
        const btTransform& meshWorld = meshWrap->getWorldTransform();
        FirstOverlap walk;
        walk.boxFromMesh = boxWorld.inverseTimes(meshWorld);
        walk.half = box->getHalfExtentsWithMargin();
        btVector3 lo, hi;
        const btTransform boxInMesh = meshWorld.inverseTimes(boxWorld);
        // The walk expects bounds in the mesh's frame. For a turned box these are larger than the
        // box itself, so each triangle found still needs the exact test.
        box->getAabb(boxInMesh, lo, hi);
        // A zone lying on the ground stays on it and overlaps under its middle: for a box that
        // overlapped last step the triangles there come first, in its whole height, and all of
        // them only when none of those meets it.
        if (overlapped_) {
            // A vertical line through the box's middle, with no width along x and z, brings up far
            // fewer triangles than the full bounds.
            const btVector3 mid = boxInMesh.getOrigin();
            mesh->processAllTriangles(&walk, btVector3(mid.x(), lo.y(), mid.z()),
                                      btVector3(mid.x(), hi.y(), mid.z()));
        }
        if (!walk.found) mesh->processAllTriangles(&walk, lo, hi);
        // Stored before the early return, so a miss also resets it and the next step goes straight
        // to the full bounds.
        overlapped_ = walk.found;
        if (!walk.found) return;
        // One point inside both; the normal on the second body points at the first.
        const btVector3 up = meshWorld.getBasis() * walk.normal;
        // When swapped, the mesh is the first body: its triangle is recorded on side A and the
        // normal is turned round. Otherwise the mesh is on side B and the normal is used as it is.
        if (swapped_)
            out->setShapeIdentifiersA(walk.part, walk.index);
        else
            out->setShapeIdentifiersB(walk.part, walk.index);
        out->addContactPoint(swapped_ ? -up : up, boxWorld.getOrigin(), -kDepth);
    }

    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        // A fraction of 1 lets the motion run its full length; this pair never shortens it.
        return 1;
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override {
        if (manifold_) manifolds.push_back(manifold_);
    }

  private:
    static constexpr float kDepth = 1e-3f;  // a trigger reads only the sign
    btPersistentManifold* manifold_;
    bool swapped_;
    bool overlapped_ = false;  // at the last step
};

}  // namespace

struct TriggerMeshOverlap::Create : btCollisionAlgorithmCreateFunc {
    btCollisionAlgorithmCreateFunc* fallback = nullptr;
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                   const btCollisionObjectWrapper* w0,
                                                   const btCollisionObjectWrapper* w1) override {
        const btCollisionObject* box = (m_swapped ? w1 : w0)->getCollisionObject();
        // Decided when the algorithm is created, not on each step, so an existing algorithm does
        // not follow a later change of the box's contact response.
        if (box->hasContactResponse()) return fallback->CreateCollisionAlgorithm(ci, w0, w1);
        // The dispatcher supplies the memory and Bullet later destroys the algorithm and returns
        // it there, hence placement new.
        void* mem = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(Algorithm));
        return new (mem) Algorithm(ci, w0, w1, m_swapped);
    }
};

TriggerMeshOverlap::TriggerMeshOverlap(btCollisionDispatcher& dispatcher, btCollisionConfiguration& config) {
    const int meshes[2] = {TERRAIN_SHAPE_PROXYTYPE, TRIANGLE_MESH_SHAPE_PROXYTYPE};
    // 0 and 1 are box against terrain and box against triangle mesh; 2 and 3 are the same pairs
    // with the mesh first.
    for (int i = 0; i < 4; ++i) {
        const bool swapped = i >= 2;
        const int box = BOX_SHAPE_PROXYTYPE, mesh = meshes[i % 2];
        const int t0 = swapped ? mesh : box, t1 = swapped ? box : mesh;
        funcs_[i] = new Create;
        funcs_[i]->m_swapped = swapped;
        // Asked of the configuration, whose creators are unaffected by registering with the
        // dispatcher, so a fallback does not lead back here.
        funcs_[i]->fallback = config.getCollisionAlgorithmCreateFunc(t0, t1);
        dispatcher.registerCollisionCreateFunc(t0, t1, funcs_[i]);
    }
}

TriggerMeshOverlap::~TriggerMeshOverlap() {
    // Deletes just the four wrappers; the fallbacks belong to the configuration.
    for (Create* f : funcs_) delete f;
}

// Separating-axis test with the corners given in the box's frame. One axis with a gap proves them
// apart; if none of the 13 has one, they overlap.
bool TriggerMeshOverlap::BoxTriangle(const btVector3& half, const btVector3& a, const btVector3& b,
                                     const btVector3& c) {
    // The box's faces, the triangle's plane, then the nine edge-by-edge axes.
    for (int k = 0; k < 3; ++k)
        if (std::min({a[k], b[k], c[k]}) > half[k] || std::max({a[k], b[k], c[k]}) < -half[k]) return false;
    const btVector3 e[3] = {b - a, c - b, a - c};
    const btVector3 n = e[0].cross(e[1]);
    // In a triangle without area n is zero, which separates nothing, so the other axes decide.
    if (Separated(n, half, a, b, c)) return false;
    const btVector3 axes[3] = {btVector3(1, 0, 0), btVector3(0, 1, 0), btVector3(0, 0, 1)};
    for (const btVector3& edge : e)
        for (const btVector3& axis : axes) {
            const btVector3 s = axis.cross(edge);
            // An edge parallel to a box axis gives a cross product near zero, whose direction is
            // only rounding noise, so it is skipped.
            if (s.length2() > 1e-12f && Separated(s, half, a, b, c)) return false;
        }
    return true;
}

}  // namespace eng
