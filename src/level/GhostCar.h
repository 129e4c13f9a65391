#pragma once
// The level's best run driving beside the player: a translucent copy of the vehicle's shapes
// that follows the kept path (GhostRun) on the level's clock. It has no body and no collider,
// so it touches nothing and no trigger sees it. Off when "Ghost" is 0 or the level has no
// best run yet.
#include <optional>

#include "level/GhostRun.h"
#include "platform/core/Asset.h"
#include "platform/core/Engine.h"
#include "platform/render/Material.h"

class GhostCar : public eng::Behaviour {
  public:
    eng::AssetRef<eng::Material> material;  // the copy's surface, translucent

    static void Describe(eng::Schema<GhostCar>& s);
    void Update() override;

    bool Showing() const { return body_ && body_->ActiveSelf(); }
    float PlayTime() const { return time_; }

  private:
    void Build(eng::GameObject& vehicle);
    bool tried_ = false;
    std::optional<GhostRun> run_;
    eng::Ref<eng::GameObject> body_;
    float time_ = 0;  // s of the level's clock so far
};
