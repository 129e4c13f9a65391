#pragma once
// Walks every screen of a scene by key events alone, from a fresh store each time it has to go
// back: on each screen it presses every reachable button (Tab to it, Enter) and follows the
// screens that opens, down to a depth. A step of a path is the button Enter pressed. The key
// walk checks each screen's ways out; the layout test looks at each screen as it is drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/Controls.h"
#include "level/GameplayScript.h"
#include "missions/troops_cargo/CargoFallScript.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/packages/ads/AdMediation.h"
#include "platform/render/QualitySettings.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/Prefs.h"
#include "platform/store/ScopedPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Navigation.h"
#include "services/CustomAnalytics.h"
#include "support/ClickOperation.h"
#include "support/GameServices.h"

namespace test_support {

using app::Controls;
using eng::Input;
using eng::Key;

inline std::string PathOf(const eng::GameObject& g) {
    std::string path = g.Name();
    for (const eng::Transform* t = g.transform().Parent(); t; t = t->Parent())
        path = t->gameObject().Name() + "/" + path;
    return path;
}

// Walks one scene from a fresh store; a step of a path is the button Enter pressed.
class Walker {
  public:
    Walker(std::string scene, std::function<void()> seed, int depth,
           std::function<void(eng::Engine&)> then = nullptr)
        : scene_(std::move(scene)), seed_(std::move(seed)), then_(std::move(then)), depth_(depth) {}

    std::vector<std::string> failures;
    int screens = 0;
    std::string label;  // names the walk in its trails (the scene's name when empty)
    // Called on each screen the first time it shows, with the buttons pressed to get there.
    std::function<void(const std::string& trail)> onScreen;

    void Run() {
        Replay({});
        Walk({}, 0);
        engine_.reset();
        prefs_.reset();
    }

    eng::Engine& engine() { return *engine_; }
    void Press(Key k) {
        Input::TapKey(k);
        controls_.Step(*engine_);
        engine_->Frame(0.02f);
    }
    void Settle(double seconds = 1.2) {
        for (int i = 0; i < int(seconds / 0.02); ++i) {
            controls_.Step(*engine_);
            engine_->Frame(0.02f);
        }
    }
    // The scene and the buttons a key can reach: what a player sees as one screen.
    std::string Screen() {
        std::vector<std::string> names;
        for (eng::Button* b : eng::Navigation::ReachableButtons()) names.push_back(PathOf(b->gameObject()));
        std::sort(names.begin(), names.end());
        std::string out = engine_->Get<eng::SceneManager>().ActiveSceneName();
        for (auto& n : names) out += "\n  " + n;
        return out;
    }

  private:
    std::vector<std::string> Buttons() {
        std::vector<std::string> names;
        for (eng::Button* b : eng::Navigation::ReachableButtons()) names.push_back(PathOf(b->gameObject()));
        std::sort(names.begin(), names.end());
        return names;
    }
    bool FocusOn(const std::string& path) {
        auto& nav = engine_->Get<eng::Navigation>();
        for (int i = 0; i < 40; ++i) {
            if (nav.FocusShown() && nav.Focused() && PathOf(nav.Focused()->gameObject()) == path) return true;
            Press(Key::Tab);
        }
        return false;
    }
    void Replay(const std::vector<std::string>& path) {
        engine_.reset();
        prefs_.reset();
        Input::Reset();
        eng::Application::ResetQuit();
        prefs_.emplace();
        engine_.emplace();
        test_support::ResetGameServices();
        eng::QualitySettings::ResetToDefault();
        if (seed_) seed_();
        controls_ = Controls();
        ASSERT_TRUE(engine_->Get<eng::SceneManager>().LoadSceneNow(scene_));
        Settle(2);
        if (then_) {
            then_(*engine_);
            Settle(3);
        }
        for (const std::string& step : path) {
            ASSERT_TRUE(FocusOn(step)) << step;
            Press(Key::Enter);
            Settle();
        }
    }
    bool Left(const std::string& here) { return eng::Application::QuitRequested() || Screen() != here; }
    void Walk(const std::vector<std::string>& path, int depth) {
        const std::string here = Screen();
        if (!seen_.insert(here).second) return;
        ++screens;
        std::string trail = label.empty() ? scene_ : label;
        for (auto& p : path) trail += " > " + p;
        const std::vector<std::string> buttons = Buttons();
        if (onScreen) onScreen(trail);
        if (std::getenv("KEYWALK_VERBOSE")) std::printf("%s\n%s\n", trail.c_str(), here.c_str());
        // Enter on a fresh screen presses its default, the safe choice (driving has none:
        // Escape pauses).
        if (!buttons.empty() && !Controls::Driving() && !Controls::Default())
            failures.push_back(trail + ": no default for Enter\n" + here);
        for (const std::string& b : buttons)
            if (!FocusOn(b)) failures.push_back(trail + ": Tab does not reach " + b);
        if (depth < depth_)
            for (const std::string& b : buttons) {
                if (Screen() != here) Replay(path);
                if (!FocusOn(b)) continue;
                Press(Key::Enter);
                Settle();
                if (eng::Application::QuitRequested() ||
                    engine_->Get<eng::SceneManager>().ActiveSceneName() != scene_) {
                    Replay(path);
                    continue;
                }
                if (Screen() == here) continue;
                std::vector<std::string> next = path;
                next.push_back(b);
                Walk(next, depth + 1);
            }
        if (Screen() != here) Replay(path);
        // A rewarded video opened from here closes with the keys too.
        if (auto* ads = engine_->TryGet<eng::AdMediation>(); ads && ads->IsShowing()) {
            Settle(2);
            Press(Key::Enter);
            if (ads->IsShowing()) failures.push_back(trail + ": Enter does not close the finished video");
        }
        Press(Key::Escape);
        Settle();
        if (!Left(here)) failures.push_back(trail + ": Escape does not leave\n" + here);
    }

    std::string scene_;
    std::function<void()> seed_;
    std::function<void(eng::Engine&)> then_;
    int depth_;
    std::optional<eng::ScopedPrefs> prefs_;
    std::optional<eng::Engine> engine_;
    Controls controls_;
    std::set<std::string> seen_;
};

struct WalkCase {
    const char* scene;
    int depth;                   // screens followed from the scene's first
    std::function<void()> seed;  // stored keys set before the scene loads
    // What play brings about once the scene runs: a level's outcome or an offer, which keys
    // alone cannot reach (the walk starts from there).
    std::function<void(eng::Engine&)> then = nullptr;
    const char* name = scene;
};

// Level n from its mission dialog confirmed, and with the engine running when asked.
inline void Drive(eng::Engine& e, bool engineOn = true) {
    ASSERT_TRUE(ClickOperation(e, "okButtonClicked"));
    if (engineOn) {
        ASSERT_TRUE(ClickOperation(e, "StartEngine"));
    }
    e.Frame(0.02f);
}

// The scenes a player reaches, from the first start and with cash to spend.
inline std::vector<WalkCase> WalkedScenes() {
    return {
        {"Splash", 1, nullptr},
        {"MainMenu", 2, nullptr},
        {"MainMenu", 2, [] { eng::Prefs::SetInt("XP", 100000); }},
        {"LevelSelection", 2, nullptr},
        {"Intro", 1, nullptr},
        {"GamePlay", 3, [] { eng::Prefs::SetInt("CurrentLevel", 1); }},
        // The ends of a level and its offers: each screen by itself, as the buttons on them
        // leave the level or open what another case shows.
        {"GamePlay", 0, [] { eng::Prefs::SetInt("CurrentLevel", 1); },
         [](eng::Engine& e) {
             Drive(e);
             GameplayScript::gsh->GameComplete();
         },
         "GamePlay completed"},
        {"GamePlay", 0,
         [] {
             eng::Prefs::SetInt("CurrentLevel", 2);
             eng::Prefs::SetInt("TotalLevelsUnlocked", 2);  // opening the third asks for a rating
         },
         [](eng::Engine& e) {
             Drive(e);
             GameplayScript::gsh->GameComplete();
         },
         "GamePlay rate prompt"},
        {"GamePlay", 0,
         [] {
             eng::Prefs::SetInt("CurrentLevel", 1);
             eng::Prefs::SetInt("hitWithMan", 1);  // the longest failure message
         },
         [](eng::Engine& e) {
             Drive(e);
             GameplayScript::gsh->ShowGameOverDialog();
         },
         "GamePlay failed"},
        {"GamePlay", 0, [] { eng::Prefs::SetInt("CurrentLevel", 1); },
         [](eng::Engine& e) {
             Drive(e);
             GameplayScript::gsh->totalTime = 0.01f;
         },
         "GamePlay time offer"},
        {"GamePlay", 0, [] { eng::Prefs::SetInt("CurrentLevel", 3); },
         [](eng::Engine& e) {
             Drive(e);
             GameplayScript& gs = *GameplayScript::gsh;
             if (gs.drums) gs.drums->SetActive(true);  // loaded, as the loading point does
             auto* drum = gs.drums ? gs.drums->GetComponentInChildren<CargoFallScript>() : nullptr;
             ASSERT_NE(drum, nullptr);
             gs.cargofalls = true;  // as the fall itself marks it
             drum->WatchVideo_CargoFall();
         },
         "GamePlay revive offer"},
    };
}

inline std::string Report(const Walker& w) {
    std::string out;
    for (auto& f : w.failures) out += f + "\n";
    return out;
}

}  // namespace test_support
