#pragma once
// Runs every tween of an engine: each frame, in the services' update (after the behaviours'
// Update and the routines), it advances each playing tween by the frame's scaled time, or by
// the real time for real-time tweens, which therefore run at time scale 0 as well. Tweens
// made during that pass (in callbacks) start advancing in the next frame.
#include <functional>
#include <memory>
#include <random>
#include <unordered_map>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/packages/tween/TweenCore.h"

namespace eng {

class TweenService : public Service {
  public:
    static TweenService& Instance() { return Engine::Current().Get<TweenService>(); }

    Ease defaultEase = Ease::OutQuad;  // what Ease::Default means

    void Update() override;
    void SceneUnloaded() override;

    // Takes a new tween into the running list and gives it an id.
    TweenCore& Add(std::unique_ptr<TweenCore> tween);
    // Hands a tween that is still waiting over to a sequence; null if it is not free.
    std::unique_ptr<TweenCore> Release(TweenId id);
    TweenCore* Find(TweenId id) const;

    // Top-level tweens and sequences matching pred; returns how many.
    int KillWhere(const std::function<bool(const TweenCore&)>& pred, bool complete);
    int ForEachWhere(const std::function<bool(const TweenCore&)>& pred,
                     const std::function<void(TweenCore&)>& fn);
    int ActiveCount() const;
    // Kills one tween (running it to its end first when complete), freeing it when safe.
    void Kill(TweenCore& t, bool complete);

    std::mt19937& Random() { return random_; }
    void SetSeed(std::uint32_t seed) { random_.seed(seed); }

    ~TweenService() override;

  private:
    void Forget(TweenCore& t);
    void Sweep();

    std::vector<std::unique_ptr<TweenCore>> tweens_;
    std::vector<std::unique_ptr<TweenCore>> fresh_;  // added while updating
    std::unordered_map<TweenId, TweenCore*> byId_;
    bool updating_ = false;
    int busy_ = 0;  // > 0 while tweens run callbacks; nothing is freed then
    std::mt19937 random_{1};
};

}  // namespace eng
