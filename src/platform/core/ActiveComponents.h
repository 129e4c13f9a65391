#pragma once
// The components of one type on the live objects active in the hierarchy, in scene order (depth
// first, as Engine::ForEachObject visits them). One walk over the scene finds them; the list is
// kept until the scene's shape changes (GameObject::HierarchyStamp), so a system that needs them
// every frame walks thousands of objects only when something was made, destroyed, shown, hidden,
// moved in the hierarchy or changed its components. Switching a component on or off does not
// change the shape: read IsActiveAndEnabled() (a flag) or Enabled() of each entry.
#include <cstdint>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace eng {

template <class T>
class ActiveComponents {
  public:
    const std::vector<T*>& Get(const Engine& engine) {
        if (&engine != engine_ || stamp_ != GameObject::HierarchyStamp()) Refresh(engine);
        return list_;
    }
    // How many times the list was found anew (tests, benchmarks).
    std::uint64_t Refreshes() const { return refreshes_; }

  private:
    void Refresh(const Engine& engine) {
        list_.clear();
        engine.ForEachObject([this](GameObject& g) {
            for (auto& c : g.Components())
                if (auto* t = dynamic_cast<T*>(c.get())) list_.push_back(t);
            return true;
        });
        engine_ = &engine;
        stamp_ = GameObject::HierarchyStamp();
        ++refreshes_;
    }
    std::vector<T*> list_;
    const Engine* engine_ = nullptr;
    std::uint64_t stamp_ = ~std::uint64_t(0);
    std::uint64_t refreshes_ = 0;
};

}  // namespace eng
