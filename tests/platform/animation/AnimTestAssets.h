#pragma once
// Clips and controllers given as JSON text in tests, registered under a name.
#include <gtest/gtest.h>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimatorController.h"

namespace animtest {

inline void AddClip(const std::string& name, const std::string& json) {
    std::string error;
    auto clip = eng::AnimationClip::Parse(name, json, error);
    ASSERT_TRUE(clip) << error;
    eng::Assets<eng::AnimationClip>::Add(name, std::move(clip));
}

inline void AddController(const std::string& name, const std::string& json) {
    std::string error;
    auto c = eng::AnimatorController::Parse(name, json, error);
    ASSERT_TRUE(c) << error;
    eng::Assets<eng::AnimatorController>::Add(name, std::move(c));
}

// Forgets the test's assets so that names can be reused.
class AssetScope {
  public:
    ~AssetScope() {
        eng::Assets<eng::AnimationClip>::Clear();
        eng::Assets<eng::AnimatorController>::Clear();
    }
};

}  // namespace animtest
