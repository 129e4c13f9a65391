// A level's state stays with its level: what one level leaves in the store when the program is
// closed or killed mid-level never changes how another level (or the same one) starts, while a
// Restart after the hand-over still resumes there; Respawn rights the vehicle being driven.
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "level/LevelFixture.h"
#include "missions/hand_overs/JointScript.h"
#include "missions/hand_overs/SwitchToTruck.h"
#include "platform/store/Store.h"
#include "support/ClickOperation.h"

namespace {

constexpr int kLevels = 10;
const std::set<int> kHandOverLevels{3, 4, 6, 7, 9, 10};

// Every key a level may write while it is played (before its end), and why it may outlive the
// run. A key written during play that is missing here fails the test: decide whether it belongs
// to its level (then tie it to it, as the hand-over is) before adding it.
const std::map<std::string, const char*> kKeysWrittenDuringPlay{
    {"CurrentLevel", "the level chosen; every start stores its own"},
    {"SelectedControls", "the steering scheme: a setting the player keeps"},
    {"Tutorial", "the engine tutorial is shown once per installation"},
    {"OnceAnim", "the hint picture counts its showings across runs"},
    {"CheckPointStatus", "the hand-over: only the same level's Restart resumes it"},
};

// One run of the program on a store: the process-wide state starts afresh, the store is the one
// given (as a kill leaves it: its rows, not its live values).
struct ProgramRun {
    explicit ProgramRun(std::unique_ptr<eng::Store> store) : prefs(std::move(store)) {
        test_support::ResetGameServices();
    }
    eng::ScopedPrefs prefs;
    eng::Engine engine;

    GameplayScript& Start(int level) {
        eng::Prefs::SetInt("CurrentLevel", level);
        EXPECT_TRUE(engine.Get<eng::SceneManager>().LoadSceneNow("GamePlay"));
        Frames(10);  // the set-up, and the checkpoint that waits for it
        return *GameplayScript::gsh;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(0.02f);
    }
    bool Click(const std::string& operation) { return test_support::ClickOperation(engine, operation); }
};

// The level's hand-over, done by the operations that complete it in play (the switch after its
// cut-scene; the coupling and the confirmation of its dialog). False when the level has none.
bool HandOver(GameplayScript& gs, int level) {
    eng::GameObject* root = gs.levels[size_t(level - 1)].Get();
    if (auto* zone = root->GetComponentInChildren<SwitchToTruck>(true)) {
        zone->SwitchCar();
        return true;
    }
    if (auto* joint = root->GetComponentInChildren<JointScript>(true)) {
        joint->JointFixing();
        joint->GoOn();
        return true;
    }
    return false;
}

// What the player finds at the start of a level: the objective, the vehicle to drive and
// where, and which objects of the scene are shown.
std::string StartOfLevel(GameplayScript& gs) {
    std::ostringstream out;
    out << "objective: " << (gs.objectiveText ? gs.objectiveText->text : "?") << "\n";
    eng::GameObject* bus = gs.BUS.Get();
    out << "driven: " << (bus ? bus->Name() : "none");
    if (bus) {
        const eng::Vector3 p = bus->transform().Position();
        out << " at " << std::lround(p.x * 10) << "," << std::lround(p.y * 10) << ","
            << std::lround(p.z * 10);
    }
    out << "\n";
    gs.gameObject().GetEngine().ForEachObject(
        [&](eng::GameObject& g) {
            if (!g.ActiveInHierarchy()) return true;
            std::string path = g.Name();
            for (eng::Transform* t = g.transform().Parent(); t; t = t->Parent())
                path = t->gameObject().Name() + "/" + path;
            out << path << "\n";
            return true;
        },
        true);
    return out.str();
}

// The stored rows, as text: two stores with the same text start every level the same way.
std::string Rows(const eng::Store& s) {
    std::string text;
    for (const std::string& k : s.Keys())
        text += k + "=" + s.GetString(k, "") + "/" + std::to_string(s.GetInt(k, 0)) + "/" +
                std::to_string(s.GetFloat(k, 0)) + "\n";
    return text;
}

class LevelRestartTest : public ::testing::Test {};

// Every ordered pair (A, B): A played until its mid-level states are written, the program
// killed, B started. B must start as it does on a fresh store. A start depends only on the
// store (the process starts afresh), so pairs whose stores are alike share one start of B, and
// the fresh start of A is the one its play begins with.
TEST_F(LevelRestartTest, NoLevelLeavesStateThatChangesHowAnyLevelStarts) {
    std::vector<std::unique_ptr<eng::Store>> leftBy(kLevels + 1);
    std::vector<std::string> fresh(kLevels + 1);
    for (int a = 1; a <= kLevels; ++a) {
        SCOPED_TRACE("playing level " + std::to_string(a));
        ProgramRun run(eng::Store::OpenInMemory());
        GameplayScript& gs = run.Start(a);
        fresh[size_t(a)] = StartOfLevel(gs);
        ASSERT_TRUE(run.Click("okButtonClicked"));
        ASSERT_TRUE(run.Click("StartEngine"));
        run.Frames(25);
        EXPECT_EQ(HandOver(gs, a), kHandOverLevels.count(a) == 1) << "the hand-over levels are these";
        run.Frames(5);
        if (kHandOverLevels.count(a)) {
            EXPECT_EQ(eng::Prefs::GetInt("CheckPointStatus"), 1) << "the hand-over is stored";
        }
        leftBy[size_t(a)] = run.prefs.store().CopyInMemory();  // killed here
        for (const std::string& key : leftBy[size_t(a)]->Keys())
            EXPECT_TRUE(kKeysWrittenDuringPlay.count(key))
                << "level " << a << " writes \"" << key << "\" during play: name it in the list";
    }
    int starts = 0;
    for (int b = 1; b <= kLevels; ++b) {
        std::map<std::string, std::string> startOn;  // the store's rows -> the start of B they give
        for (int a = 1; a <= kLevels; ++a) {
            SCOPED_TRACE("level " + std::to_string(b) + " after level " + std::to_string(a));
            auto store = leftBy[size_t(a)]->CopyInMemory();
            store->SetInt("CurrentLevel", b);
            auto [it, added] = startOn.try_emplace(Rows(*store));
            if (added) {
                ProgramRun run(std::move(store));
                it->second = StartOfLevel(run.Start(b));
                ++starts;
            }
            EXPECT_EQ(it->second, fresh[size_t(b)]);
        }
    }
    RecordProperty("distinct_starts", starts);
}

// After the hand-over: R and the respawn button stand the vehicle being driven upright (the
// parked first vehicle stays where it was left), and the same level's Restart begins after the
// hand-over, restart after restart. (A start after a kill is a fresh start: the table above.)
TEST_F(LevelRestartTest, AfterTheHandOverRespawnRightsTheDrivenVehicleAndARestartResumesThere) {
    for (int level : kHandOverLevels) {
        SCOPED_TRACE("level " + std::to_string(level));
        ProgramRun run(eng::Store::OpenInMemory());
        GameplayScript* gs = &run.Start(level);
        const std::string fresh = StartOfLevel(*gs);
        eng::GameObject* first = gs->BUS.Get();
        ASSERT_TRUE(run.Click("okButtonClicked"));
        ASSERT_TRUE(run.Click("StartEngine"));
        ASSERT_TRUE(HandOver(*gs, level));
        run.Frames(5);
        if (gs->ObjectiveDialog->ActiveInHierarchy()) {
            ASSERT_TRUE(run.Click("okButtonClicked"));  // the coupling's dialog
        }
        eng::GameObject* driven = gs->BUS.Get();
        ASSERT_NE(driven, first);
        driven->transform().SetEulerAngles({0, 30, 100});  // on its side
        const eng::Vector3 parkedAt = first->transform().Position();
        const eng::Quaternion parkedPose = first->transform().Rotation();
        ASSERT_TRUE(run.Click("Respawn"));
        EXPECT_GT(driven->transform().Up().y, 0.99f) << driven->Name() << " stands upright";
        EXPECT_EQ(first->transform().Position(), parkedAt);
        EXPECT_EQ(first->transform().Rotation(), parkedPose);

        for (int restart = 0; restart < 2; ++restart) {
            gs->restartButtonClicked();
            run.Frames(10);
            gs = GameplayScript::gsh.Get();
            EXPECT_EQ(gs->objectiveText->text, "Transport the millitary supplies to the destination");
            EXPECT_NE(StartOfLevel(*gs), fresh);
            EXPECT_EQ(eng::Prefs::GetInt("CheckPointStatus"), 1);
        }
    }
}

}  // namespace
