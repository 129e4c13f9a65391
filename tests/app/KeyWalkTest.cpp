// Every scene and every dialog reached from it by key events alone: on each screen Tab reaches
// every button, Enter presses the focused one, and Escape leaves the screen. A screen that
// keys cannot leave, or a button they cannot reach, is a dead end for a keyboard or controller
// player.
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/core/Application.h"
#include "platform/input/Input.h"
#include "services/CustomAnalytics.h"
#include "support/ScreenWalker.h"

using test_support::Report;
using test_support::Walker;

namespace {

class KeyWalkTest : public ::testing::Test {
  protected:
    void TearDown() override {
        eng::Input::Reset();
        eng::Application::ResetQuit();
        CustomAnalytics::analyticsReady = false;
    }
};

}  // namespace

TEST_F(KeyWalkTest, EveryScreenOfEverySceneIsLeftAndEveryButtonReachedByKeys) {
    for (const test_support::WalkCase& c : test_support::WalkedScenes()) {
        Walker w(c.scene, c.seed, c.depth, c.then);
        w.label = c.name;
        w.Run();
        EXPECT_GT(w.screens, 0) << c.name;
        std::printf("%s: %d screens\n", c.name, w.screens);
        EXPECT_TRUE(w.failures.empty()) << c.name << "\n" << Report(w);
    }
}
