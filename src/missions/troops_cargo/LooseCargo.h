#pragma once
// On the holder of a load (the truck's drums or logs): each child is a rigid body of its own
// that rides loose on the vehicle's bed. When the load is shown, and whenever the vehicle is
// moved by hand (a spawn or revive point), every piece is put back in its place on the bed
// with the vehicle's motion. So the pieces stay on only as long as the driving allows, and a
// vehicle left behind (a hand-over) takes its load with it out of sight.
#include <string>
#include <vector>

#include "platform/core/Engine.h"

namespace eng {
class Rigidbody;
}  // namespace eng

class LooseCargo : public eng::Behaviour {
  public:
    // Parts of the vehicle (paths under its root) hidden while it carries this load: the cover
    // over the bed, so the load can be seen.
    std::vector<std::string> covers;
    // The side walls that hold the load on the bed, shown with it.
    std::vector<eng::Ref<eng::GameObject>> walls;

    static void Describe(eng::Schema<LooseCargo>& s);
    void OnEnable() override;
    void FixedUpdate() override;

    // Puts every piece back in its place on the vehicle, moving with it.
    void PlaceOnMount();
    eng::GameObject* Mount() const { return mount_.Get(); }

    static constexpr float kTeleport = 2.0f;  // m beyond its own motion in one step: moved by hand

  private:
    struct Seat {
        eng::Ref<eng::GameObject> piece;
        eng::Vector3 position{0};
        eng::Quaternion rotation{1, 0, 0, 0};
    };
    void TakeSeats();
    void HideCovers();
    eng::Rigidbody* Carrier() const;

    eng::Ref<eng::GameObject> mount_;  // where the load rides: the holder's parent as the scene made it
    std::vector<Seat> seats_;
    bool pending_ = false;  // shown since the last step: place it before the bodies join
    eng::Vector3 lastMount_{0};
    bool tracking_ = false;
};
