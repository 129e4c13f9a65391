// The level events hub: what the level controller raises, and that a scene change forgets it.
#include "LevelFixture.h"

#include "level/LevelEvents.h"

namespace {

using LevelEventsHub = LevelFixture;

TEST_F(LevelEventsHub, TheLevelControllerRaisesEachEventAtItsMoment) {
    std::vector<std::string> raised;
    auto& hub = LevelEvents::Current();
    hub.SetUp.Subscribe([&] { raised.push_back("SetUp"); });
    hub.Paused.Subscribe([&] { raised.push_back("Paused"); });
    hub.Resumed.Subscribe([&] { raised.push_back("Resumed"); });
    hub.Completed.Subscribe([&] { raised.push_back("Completed"); });
    hub.Failed.Subscribe([&] { raised.push_back("Failed"); });
    Load(1);
    EXPECT_TRUE(hub.IsSetUp());
    gs().pauseButtonClicked();
    gs().resumeButtonClicked();
    gs().GameComplete();
    gs().GameComplete();
    gs().ShowGameOverDialog();  // a completed level is not failed
    EXPECT_EQ(raised, (std::vector<std::string>{"SetUp", "Paused", "Resumed", "Completed"}));
    raised.clear();
    Load(1);
    gs().ShowGameOverDialog();
    gs().ShowGameOverDialog();  // each failure report of a failed level, again
    EXPECT_EQ(raised, (std::vector<std::string>{"SetUp", "Failed", "Failed"}));
    scenes().LoadSceneNow("MainMenu");
    EXPECT_FALSE(hub.IsSetUp()) << "the menu has no level set up";
}

TEST_F(LevelEventsHub, AListenerThatIsGoneHearsNothing) {
    Load(3);
    eng::GameObject* engineSound = eng::GameObject::Find("ArmyTruck/EngineSound");
    ASSERT_NE(engineSound, nullptr);
    eng::GameObject* sounds = eng::GameObject::Find("EngineSounds");
    ASSERT_NE(sounds, nullptr);
    sounds->SetActive(false);  // its OnDisable unsubscribes
    gs().ShowGameOverDialog();
    EXPECT_TRUE(engineSound->ActiveSelf());
    // A zero count shows the listener has left the list. Had it stayed, the failure would have
    // switched the engine sound off, as it does in AFailureSilencesTheEngineAndLogsEachTime.
    EXPECT_EQ(LevelEvents::Current().Failed.Count(), 0u);
}

}  // namespace
