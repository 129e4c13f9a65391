#pragma once
// The physics of the loaded scene: one Bullet world, stepped at the engine's fixed step.
//
// Each step: pending colliders and bodies join; moved transforms are pushed to Bullet (a moved
// kinematic or static collider is teleported, MovePosition travels); Bullet steps, with every
// body's wheels solved at the start of the step; dynamic bodies' transforms follow; then this
// step's touching and overlapping collider pairs are compared with the last step's and the
// trigger and collision messages go out from here, never from inside Bullet.
//
// An event needs a trigger collider and a rigid body (kinematic counts) on one side, or for a
// collision a dynamic body on one side. Colliders of one body never meet each other. A side that
// is deactivated or destroyed while overlapping leaves silently (no Exit).
//
// One topic per file: PhysicsWorld.cpp (the world and its step), PhysicsBodies.cpp (colliders
// and bodies joining and leaving), PhysicsContacts.cpp (events), PhysicsQueries.cpp (queries,
// with the callbacks of QueryCallbacks.h that the wheels use too).
#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Event.h"
#include "platform/physics/Collision.h"
#include "platform/physics/RaycastHit.h"

class btDiscreteDynamicsWorld;
class btCollisionObject;
class btPersistentManifold;
class btDynamicsWorld;

namespace eng {

class Collider;
class Rigidbody;
class WheelCollider;
struct PhysicsHandle;

enum class QueryTriggers { UseGlobal, Ignore, Collide };

constexpr std::uint32_t kAllLayers = 0xffffffffu;
constexpr std::uint32_t kDefaultRaycastLayers = ~(1u << 2);  // all but layer 2, "Ignore Raycast"
constexpr float kInfinity = std::numeric_limits<float>::infinity();

class PhysicsWorld : public Service {
  public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    void FixedStep(float dt) override;
    void SceneUnloaded() override;
    int Order() const override { return -100; }

    // ---- Settings (kept across scene loads) ----
    Vector3 Gravity() const { return gravity_; }
    void SetGravity(const Vector3& g);
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    // Every layer meets every other except these pairs.
    void SetIgnoredLayerPairs(const std::vector<std::pair<int, int>>& pairs);
    bool GetIgnoreLayerCollision(int a, int b) const { return !LayersCollide(a, b); }
    bool LayersCollide(int a, int b) const;
    // Bodies rebuilt (shapes and mass gathered anew) since the world began: a moving body whose
    // child colliders stay put is never rebuilt.
    size_t RebuildCount() const { return rebuilds_; }
    bool queriesHitTriggers = true;  // whether queries with QueryTriggers::UseGlobal see triggers

    // ---- Queries, against the state after the last step ----
    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                 float maxDistance = kInfinity, std::uint32_t layerMask = kDefaultRaycastLayers,
                 QueryTriggers triggers = QueryTriggers::UseGlobal);
    // Every hit along the ray, nearest first.
    std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                       float maxDistance = kInfinity,
                                       std::uint32_t layerMask = kDefaultRaycastLayers,
                                       QueryTriggers triggers = QueryTriggers::UseGlobal);
    // A sphere swept along the ray; the hit is the first surface the sphere touches.
    bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                    float maxDistance = kInfinity, std::uint32_t layerMask = kDefaultRaycastLayers,
                    QueryTriggers triggers = QueryTriggers::UseGlobal);
    // Colliders overlapping the volume, each once.
    std::vector<Collider*> OverlapSphere(const Vector3& center, float radius,
                                         std::uint32_t layerMask = kAllLayers,
                                         QueryTriggers triggers = QueryTriggers::UseGlobal);
    std::vector<Collider*> OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                      const Quaternion& rotation = Quaternion(1, 0, 0, 0),
                                      std::uint32_t layerMask = kAllLayers,
                                      QueryTriggers triggers = QueryTriggers::UseGlobal);

    // Raised at the end of each step, after the events.
    Event<float> Stepped;

    // ---- Registration (the physics components call these) ----
    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c);
    void ColliderChanged(Collider& c);
    void AddBody(Rigidbody& rb);
    void RemoveBody(Rigidbody& rb);
    void BodyChanged(Rigidbody& rb);
    // Brings pending additions and changes into Bullet now.
    void Flush();

    // ---- Inspection ----
    btDiscreteDynamicsWorld& Bullet() { return *world_; }
    size_t BodyCount() const { return bodies_.size(); }
    size_t ColliderCount() const { return colliderCount_; }
    // Collider pairs touching or overlapping after the last step.
    size_t PairCount() const { return pairs_.size(); }
    // Seconds spent in Bullet's own step (collisions, the solver and the wheels' action) since
    // the world began: what the rest of a frame is measured against.
    double BulletStepSeconds() const { return bulletStepSeconds_; }
    // The collider a Bullet object stands for; for a body's compound, the child at childIndex.
    Collider* ColliderOf(const btCollisionObject* object, int childIndex) const;

  private:
    double bulletStepSeconds_ = 0;
    friend class WheelSet;
    struct Filter;
    struct Pair {
        std::uint64_t key;  // smaller collider id in the high half
        btPersistentManifold* manifold;
        bool trigger;
    };
    enum class EventKind : std::uint8_t { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter };
    struct PendingEvent {
        EventKind kind;
        Ref<Collider> a, b;
        int collision;  // index in collisions_, for CollisionEnter
    };

    void CreateWorld();
    void DestroyWorld();
    bool Admit(const btCollisionObject* a, const btCollisionObject* b) const;
    static void PreTick(btDynamicsWorld* world, float dt);

    // Registration internals
    void CreateBody(Rigidbody& rb);
    void RebuildBody(Rigidbody& rb);
    void AddBodyToWorld(Rigidbody& rb);
    void RemoveBodyFromWorld(Rigidbody& rb);
    void Resolve(Collider& c);
    void Detach(Collider& c);
    void AttachStandalone(Collider& c, Rigidbody* body);
    Rigidbody* FindBody(const Collider& c) const;
    void MarkPending(Collider& c);
    void PurgePairs(std::uint32_t id);
    void RefreshProxies();

    // Step internals
    void SyncIn();
    void SyncOut();
    void GatherPairs();
    void Dispatch();
    bool HasListeners(Collider& c);  // a Behaviour on its object or its body's
    void Send(EventKind kind, Collider& self, Collider& other, Collision* collision);
    void UpdateAabbsForQuery();
    bool QueryHitsTriggers(QueryTriggers t) const {
        return t == QueryTriggers::Collide || (t == QueryTriggers::UseGlobal && queriesHitTriggers);
    }

    // Bullet
    struct BulletParts;
    std::unique_ptr<BulletParts> parts_;
    btDiscreteDynamicsWorld* world_ = nullptr;
    std::unique_ptr<Filter> filter_;

    Vector3 gravity_{0, -9.81f, 0};
    std::array<std::uint32_t, 32> layerMasks_;

    // Members
    std::vector<Rigidbody*> bodies_;    // with a Bullet body
    std::vector<Collider*> colliders_;  // by id; null slots are free
    std::vector<std::uint32_t> freeIds_;
    std::vector<Collider*> standalone_;      // colliders with their own Bullet object
    std::vector<const Transform*> watched_;  // changed transforms seen by this step's SyncIn
    uint64_t structureSeen_ = ~uint64_t(0);  // GameObject::StructureStamp() at the last SyncIn
    bool recheck_ = true;                    // the world's own make-up changed since
    std::vector<Ref<Collider>> pendingColliders_;
    std::vector<Ref<Rigidbody>> pendingBodies_;
    size_t colliderCount_ = 0;
    bool dirty_ = false;
    bool aabbsStale_ = false;
    bool stepping_ = false;
    size_t rebuilds_ = 0;

    // Events
    std::vector<Pair> pairs_, lastPairs_;
    std::vector<PendingEvent> events_;
    std::vector<Collision> collisions_;
    std::vector<Ref<Component>> receivers_;
    int sending_ = 0;
};

}  // namespace eng
