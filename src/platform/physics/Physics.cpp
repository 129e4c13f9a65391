/*
 * Forwards the static calls to the physics world of the current engine; nothing is cached here, so
 * a call follows whichever engine is current at that moment.
 */
#include "platform/physics/Physics.h"

namespace eng {

PhysicsWorld& Physics::World() {
    return Engine::Current().Get<PhysicsWorld>();
}

bool Physics::Raycast(const Vector3& o, const Vector3& d, RaycastHit& hit, float max, std::uint32_t mask,
                      QueryTriggers t) {
    return World().Raycast(o, d, hit, max, mask, t);
}

// The hit is filled in and thrown away, so this form saves typing rather than work. It passes no
// trigger setting, which leaves that choice to the default of the world's own Raycast.
bool Physics::Raycast(const Vector3& o, const Vector3& d, float max, std::uint32_t mask) {
    RaycastHit hit;
    return World().Raycast(o, d, hit, max, mask);
}

// The list is the caller's own. Its order is the one the world's query gives; nothing is sorted
// here.
std::vector<RaycastHit> Physics::RaycastAll(const Vector3& o, const Vector3& d, float max,
                                            std::uint32_t mask) {
    return World().RaycastAll(o, d, max, mask);
}

bool Physics::SphereCast(const Vector3& o, float r, const Vector3& d, RaycastHit& hit, float max,
                         std::uint32_t mask) {
    return World().SphereCast(o, r, d, hit, max, mask);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& c, float r, std::uint32_t mask) {
    return World().OverlapSphere(c, r, mask);
}

std::vector<Collider*> Physics::OverlapBox(const Vector3& c, const Vector3& h, const Quaternion& q,
                                           std::uint32_t mask) {
    return World().OverlapBox(c, h, q, mask);
}

Vector3 Physics::Gravity() {
    return World().Gravity();
}
void Physics::SetGravity(const Vector3& g) {
    World().SetGravity(g);
}
void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    World().IgnoreLayerCollision(a, b, ignore);
}
bool Physics::GetIgnoreLayerCollision(int a, int b) {
    return World().GetIgnoreLayerCollision(a, b);
}

}  // namespace eng
