// One player action on a store file, for tests/reliability/kill_every_write, which runs it again
// and again killed at each write of the store. Disabled: it does nothing by itself.
//   SR_ACTION=garage|bonus|level1|level3|level8|levelvideo|consent  SR_STORE=<path>
//   SR_PREPARE=1 writes the stored values the action starts from and stops before the action;
//   SR_PREPARE=2 stops before the action without writing them (what the way there writes).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "level/GameplayScript.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/packages/ads/AdMediation.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/Prefs.h"
#include "platform/store/ScopedPrefs.h"
#include "platform/ui/Button.h"
#include "support/ClickOperation.h"
#include "support/GameServices.h"

namespace {

using eng::Prefs;

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

class PlayerAction : public ::testing::Test {
  protected:
    void SetUp() override {
        test_support::ResetGameServices();
        eng::Log::SetConsoleLevel(eng::LogLevel::Error);  // fewer writes that are not the store's
    }
    void Load(const std::string& scene) {
        ASSERT_TRUE(e.Get<eng::SceneManager>().LoadSceneNow(scene));
        e.Frame(0.02f);
    }
    void Run(double seconds) {
        for (int i = 0, n = int(seconds / 0.02 + 0.5); i < n; ++i) e.Frame(0.02f);
    }
    bool Click(const std::string& operation, int argument = -1) {
        return test_support::ClickOperation(e, operation, argument);
    }

    eng::ScopedPrefs prefs{eng::Store::Open(Env("SR_STORE"))};
    eng::Engine e;
};

TEST_F(PlayerAction, DISABLED_RunsTheActionNamedInSR_ACTION) {
    const std::string action = Env("SR_ACTION");
    const bool prepare = !Env("SR_PREPARE").empty();
    const bool initial = Env("SR_PREPARE") == "1";
    if (action == "garage") {
        if (initial) Prefs::SetInt("XP", 100000);
        Load("MainMenu");
        ASSERT_TRUE(Click("GarageButtonClickedMM"));
        ASSERT_TRUE(Click("RightNavButton_OnClick"));
        Run(1.1);
        if (prepare) return;
        ASSERT_TRUE(Click("BuyButtonClicked"));
    } else if (action == "bonus") {
        Load("MainMenu");
        Run(1.2);
        if (prepare) return;
        ASSERT_TRUE(Click("GiveBonus", 0));
    } else if (action.rfind("level", 0) == 0 && action != "levelvideo") {
        const int level = std::stoi(action.substr(5));
        if (initial) {
            Prefs::SetInt("CurrentLevel", level);
            Prefs::SetInt("TotalLevelsUnlocked", level);
            Prefs::SetInt("XP", 500);
            Prefs::SetInt("CheckPointStatus", 1);
        }
        Load("GamePlay");
        if (prepare) return;
        ASSERT_NE(GameplayScript::gsh, nullptr);
        GameplayScript::gsh->GameComplete();
        Run(0.1);
    } else if (action == "levelvideo") {
        if (initial) Prefs::SetInt("TotalLevelsUnlocked", 3);
        Load("LevelSelection");
        if (prepare) return;
        ASSERT_TRUE(Click("watchVideo"));
        Run(0.6);
        ASSERT_TRUE(Click("watchVideo"));
        e.Frame(0.02f);
    } else if (action == "consent") {
        Load("Splash");
        Run(3.0);  // the brand video
        if (prepare) return;
        ASSERT_TRUE(Click("Yes"));
    } else {
        FAIL() << "unknown SR_ACTION '" << action << "'";
    }
    e.Frame(0.02f);
}

}  // namespace
