#pragma once
// A stone that explodes when it hits the vehicle's cab: the vehicle stops dead, an explosion
// shows at it, and the level fails 2 s later. After one explosion no stone explodes again
// until a stone that starts later clears the shared flag.
#include "platform/core/Engine.h"

namespace eng {
class Rigidbody;
}

class StoneHit : public eng::Behaviour {
  public:
    eng::Ref<eng::Transform> explosion;  // the effect to copy
    static bool isExplode;
    static eng::Ref<eng::GameObject> Car;  // the object hit

    static void Describe(eng::Schema<StoneHit>& s);
    void Start() override;
    void OnCollisionEnter(eng::Collision& c) override;
    void MakeExplosion();
    void ShowGameover();

    static constexpr float kFailDelay = 2;

  private:
    eng::Ref<eng::Rigidbody> hitBody_;  // the body the hit collider belongs to
};
