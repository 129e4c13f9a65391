#pragma once
// Physical wheels for a body without a drive of its own (a towed trailer, a parked truck): at
// start-up each wheel mesh gets a wheel body beside it, and every frame each mesh turns as its
// wheel rolls and stands where its wheel meets the ground.
#include <utility>
#include <vector>

#include "platform/core/Engine.h"

namespace eng {
class WheelCollider;
}

class MoveWheels : public eng::Behaviour {
  public:
    std::vector<eng::Ref<eng::Transform>> WheelsThatSteer;     // meshes whose wheels may steer
    std::vector<eng::Ref<eng::Transform>> WheelsWithoutSteer;  // meshes on fixed axles

    // Mesh -> its wheel body, one entry per mesh, filled at start-up.
    using WheelMap = std::vector<std::pair<eng::Ref<eng::Transform>, eng::Ref<eng::WheelCollider>>>;
    WheelMap _wheelsThatSteer, _wheelsWithoutSteer;

    static void Describe(eng::Schema<MoveWheels>& s);
    void Start() override;
    void Update() override;

  private:
    static eng::Ref<eng::WheelCollider> BuildWheel(eng::Transform& mesh);
    // The ground contact each steering wheel had when it was last logged: -1 not yet, 0, 1.
    std::vector<signed char> logged_;
};
