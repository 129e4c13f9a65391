// Contact events: after each step, the touching and overlapping pairs are compared with the
// last step's and the trigger and collision messages go out.
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsState.h"
#include "platform/physics/PhysicsWorldParts.h"
#include "platform/physics/Rigidbody.h"

namespace eng {

using bt::FromBt;
using bt::ToBt;
using namespace physics_detail;

bool PhysicsWorld::HasListeners(Collider& c) {
    // Worked out again only when the objects' component lists change size: a behaviour added
    // later starts hearing messages from the next step.
    ColliderState& s = *c.state_;
    GameObject& own = c.gameObject();
    GameObject* bodyObject = s.body ? &s.body->gameObject() : nullptr;
    // With the body on the collider's own object its components count twice; that does no harm, as
    // the sum is only compared with the last one.
    const size_t count = own.Components().size() + (bodyObject ? bodyObject->Components().size() : 0);
    if (count == s.componentCount) [[likely]]
        return s.listeners;
    s.componentCount = count;
    s.listeners = false;
    for (GameObject* g : {&own, bodyObject}) {
        if (!g) continue;
        for (auto& comp : g->Components())
            if (dynamic_cast<Behaviour*>(comp.get())) s.listeners = true;
    }
    return s.listeners;
}

// Turns Bullet's contact manifolds into a sorted list of collider pairs, then walks it beside the
// last step's list to find what began, went on or ended. Events are only stored here; Dispatch
// sends them, so no handler runs while the manifolds are being read.
void PhysicsWorld::GatherPairs() {
    lastPairs_.clear();
    btDispatcher& d = parts_->dispatcher;
    const int n = d.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = d.getManifoldByIndexInternal(i);
        const int np = m->getNumContacts();
        if (np == 0) continue;
        const PhysicsHandle* ha = HandleOf(m->getBody0());
        const PhysicsHandle* hb = HandleOf(m->getBody1());
        if (!ha || !hb || !(ha->listeners || hb->listeners)) continue;
        const bool trigger = ha->trigger || hb->trigger;
        if (trigger) {
            // Triggers count real overlap, not the contact margin.
            bool overlap = false;
            // Bullet keeps contact points for shapes that are near but still apart. A gap of 0.01
            // counts as touching for solid pairs but not for triggers.
            for (int k = 0; k < np && !overlap; ++k) overlap = m->getContactPoint(k).getDistance() < 0;
            if (!overlap) continue;
        }
        const btManifoldPoint& pt = m->getContactPoint(0);
        Collider* ca = ColliderOf(m->getBody0(), pt.m_index0);
        Collider* cb = ColliderOf(m->getBody1(), pt.m_index1);
        if (!ca || !cb || !ca->state_ || !cb->state_) continue;
        if (!ca->state_->listeners && !cb->state_->listeners) continue;  // worked out in SyncIn
        std::uint64_t ia = ca->state_->id, ib = cb->state_->id;
        // The smaller id goes in the upper half, so 7 with 3 and 3 with 7 give the same key.
        std::uint64_t key = ia < ib ? (ia << 32 | ib) : (ib << 32 | ia);
        lastPairs_.push_back({key, m, trigger});
    }
    std::sort(lastPairs_.begin(), lastPairs_.end(),
              [](const Pair& a, const Pair& b) { return a.key < b.key; });
    // Two colliders found in more than one manifold must give one event, so only one entry for
    // each key stays.
    lastPairs_.erase(std::unique(lastPairs_.begin(), lastPairs_.end(),
                                 [](const Pair& a, const Pair& b) { return a.key == b.key; }),
                     lastPairs_.end());

    // Compare with the last step: pairs_ holds it, lastPairs_ holds this step's for now.
    events_.clear();
    collisions_.clear();
    auto colliderAt = [this](std::uint64_t key, bool high) {
        return colliders_[size_t(high ? key >> 32 : key & 0xffffffffu)];
    };
    // Both lists are sorted, so one pass compares them: old keys 5 and 8 against new keys 8 and 9
    // mean that 5 ended, 8 goes on and 9 began. Solid pairs report only the beginning.
    size_t i = 0, j = 0;
    while (i < pairs_.size() || j < lastPairs_.size()) {
        const bool takeOld =
            j == lastPairs_.size() || (i < pairs_.size() && pairs_[i].key < lastPairs_[j].key);
        const bool same = !takeOld && i < pairs_.size() && pairs_[i].key == lastPairs_[j].key;
        if (takeOld) {
            const Pair& p = pairs_[i++];
            if (p.trigger)
                events_.push_back(
                    {EventKind::TriggerExit, colliderAt(p.key, true), colliderAt(p.key, false), -1});
            continue;
        }
        const Pair& p = lastPairs_[j++];
        if (same) {
            ++i;
            if (p.trigger)
                events_.push_back(
                    {EventKind::TriggerStay, colliderAt(p.key, true), colliderAt(p.key, false), -1});
            continue;
        }
        // The upper half holds the smaller id, so a is the collider with the lower id, whatever
        // order Bullet put the two in.
        Collider* a = colliderAt(p.key, true);
        Collider* b = colliderAt(p.key, false);
        if (p.trigger) {
            events_.push_back({EventKind::TriggerEnter, a, b, -1});
            continue;
        }
        // Contacts are read now: a handler may take the manifold away.
        Collision col;
        // Bullet's normal points from its second body towards its first. It is kept when a is the
        // first and turned round otherwise, so that it points towards a.
        const bool aIsBody0 =
            ColliderOf(p.manifold->getBody0(), p.manifold->getContactPoint(0).m_index0) == a;
        Vector3 va(0), vb(0);
        for (int k = 0; k < p.manifold->getNumContacts(); ++k) {
            const btManifoldPoint& mp = p.manifold->getContactPoint(k);
            ContactPoint cp;
            cp.point = FromBt((mp.getPositionWorldOnA() + mp.getPositionWorldOnB()) * 0.5f);
            cp.normal = FromBt(aIsBody0 ? mp.m_normalWorldOnB : -mp.m_normalWorldOnB);
            cp.separation = mp.getDistance();
            cp.thisCollider = a;
            cp.otherCollider = b;
            col.contacts.push_back(cp);
        }
        auto pointVelocity = [](Collider* c, const Vector3& at) {
            Rigidbody* rb = c->state_->body;
            if (!rb || !rb->state_ || !rb->state_->body) return Vector3(0);
            const BodyState& s = *rb->state_;
            btVector3 rel = ToBt(at) - s.body->getCenterOfMassPosition();
            // The solver has already changed a dynamic body's current velocity through this
            // contact, so the impact speed comes from the kept preLinear and preAngular instead.
            // The cross product adds the speed that turning gives to this point.
            if (rb->isKinematic_) return FromBt(s.body->getVelocityInLocalPoint(rel));
            return FromBt(s.preLinear + s.preAngular.cross(rel));
        };
        if (!col.contacts.empty()) {
            va = pointVelocity(a, col.contacts[0].point);
            vb = pointVelocity(b, col.contacts[0].point);
        }
        col.collider = b;
        col.rigidbody = b->state_->body;
        // A side without a body counts as still: a body falling at 5 m/s onto static ground gives
        // (0, -5, 0) when it is a and (0, 5, 0) when it is b.
        col.relativeVelocity = va - vb;
        collisions_.push_back(std::move(col));
        // The event holds an index, as a pointer would break when collisions_ grows.
        events_.push_back({EventKind::CollisionEnter, a, b, int(collisions_.size() - 1)});
    }
    // This step's list becomes the one to compare with next time; the other is cleared at the next
    // call.
    std::swap(pairs_, lastPairs_);
}

// Sends each stored event to both sides. Handlers may remove colliders, so the states are checked
// before the first side and again before the second.
void PhysicsWorld::Dispatch() {
    for (size_t e = 0; e < events_.size(); ++e) {
        Collider* a = events_[e].a.Get();
        Collider* b = events_[e].b.Get();
        if (!a || !b || !a->state_ || !b->state_) continue;  // left the world meanwhile
        const EventKind kind = events_[e].kind;
        if (kind == EventKind::CollisionEnter) {
            Collision& forA = collisions_[size_t(events_[e].collision)];
            Send(kind, *a, *b, &forA);
            if (!a->state_ || !b->state_) continue;
            // The second side gets a mirrored copy: normal (0, 1, 0) becomes (0, -1, 0) and
            // relative velocity (0, -5, 0) becomes (0, 5, 0), while positions and separations
            // stay.
            Collision forB = forA;
            forB.collider = a;
            forB.rigidbody = a->state_->body;
            forB.relativeVelocity = -forA.relativeVelocity;
            for (ContactPoint& cp : forB.contacts) {
                cp.normal = -cp.normal;
                std::swap(cp.thisCollider, cp.otherCollider);
            }
            Send(kind, *b, *a, &forB);
        } else {
            Send(kind, *a, *b, nullptr);
            if (a->state_ && b->state_) Send(kind, *b, *a, nullptr);
        }
    }
    events_.clear();
}

void PhysicsWorld::Send(EventKind kind, Collider& self, Collider& other, Collision* collision) {
    // Receivers are gathered first: a handler may add or remove components.
    std::vector<Ref<Component>> local;
    // The outermost call reuses receivers_ to save allocations. A handler that leads to another
    // Send would clear the list being walked, so nested calls use their own.
    std::vector<Ref<Component>>& list = sending_ ? local : receivers_;
    ++sending_;
    list.clear();
    GameObject& own = self.gameObject();
    for (auto& c : own.Components()) list.emplace_back(c.get());
    // When the body sits on the collider's own object its components are already listed, and a
    // second pass would send them the message twice.
    if (Rigidbody* rb = self.state_->body; rb && &rb->gameObject() != &own)
        for (auto& c : rb->gameObject().Components()) list.emplace_back(c.get());
    for (size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i].Get();
        // The reference is empty if an earlier handler destroyed this component.
        if (!c) continue;
        if (!self.state_ || !other.state_) break;  // a side left the world: the rest is moot
        // Checked at delivery and not while gathering, because an earlier handler may have
        // switched the object off.
        if (!c->gameObject().ActiveInHierarchy()) continue;
        switch (kind) {
            case EventKind::TriggerEnter:
                c->OnTriggerEnter(other);
                break;
            case EventKind::TriggerStay:
                c->OnTriggerStay(other);
                break;
            case EventKind::TriggerExit:
                c->OnTriggerExit(other);
                break;
            case EventKind::CollisionEnter:
                // The receivers on one side share the same Collision object.
                c->OnCollisionEnter(*collision);
                break;
        }
    }
    --sending_;
}

}  // namespace eng
