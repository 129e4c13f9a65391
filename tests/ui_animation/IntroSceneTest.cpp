// The briefing as a player reaches it: the main menu's button, the loading screen with its
// bar, the fly-over whose convoy sets off CameraController, and back to the main menu.
#include "core/PrefKeys.h"
#include "menus/MenuFixture.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"

namespace {

class IntroSceneTest : public MenuFixture {
  protected:
    // Runs until the active scene is the one named, at most the given seconds; returns the time.
    double RunUntilScene(const std::string& name, double limit) {
        for (double t = 0; t < limit; t += 0.02) {
            if (scenes().ActiveSceneName() == name) return t;
            e.Frame(0.02f);
        }
        return -1;
    }
    // The camera drawn last (the one the player sees).
    std::string Seen() {
        auto cams = eng::Camera::AllCameras();
        return cams.empty() ? "" : cams.back()->gameObject().Name();
    }
};

TEST_F(IntroSceneTest, TheBriefingGoesThroughTheLoadingScreenPlaysItsCamerasAndReturnsToTheMainMenu) {
    eng::Prefs::SetString("NextScene", "GamePlay");  // a restart's
    LoadMenu();
    ASSERT_TRUE(Click("Go"));
    EXPECT_EQ(PrefKeys::NextScene.Get(), "Intro");
    ASSERT_GE(RunUntilScene("Loading", 1), 0);
    const double loading = RunUntilScene("Intro", 8);
    EXPECT_NEAR(loading, 4.5, 0.2) << "runAnimation's two steps and its hold";
    e.Frame(0.02f);
    EXPECT_EQ(PrefKeys::NextScene.Get(), "GamePlay") << "the next start-up still leads where it did";
    // The sensor beside the truck reaches the gate at about 4.8 s; the sequence follows.
    std::vector<std::pair<double, std::string>> seen;
    for (double t = 0; t < 60 && scenes().ActiveSceneName() == "Intro"; t += 0.02) {
        const std::string now = Seen();
        if (seen.empty() || seen.back().second != now) seen.push_back({t, now});
        e.Frame(0.02f);
    }
    EXPECT_EQ(scenes().ActiveSceneName(), "MainMenu");
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].second, "CameraSitOfficers");
    EXPECT_EQ(seen[1].second, "WatchOfficersCamera");
    EXPECT_EQ(seen[2].second, "SmoothFollowCamera");
    EXPECT_EQ(seen[3].second, "AnimationCamera");
    EXPECT_NEAR(seen[1].first, 4.8 + 7, 0.3);
    EXPECT_NEAR(seen[2].first - seen[1].first, 2, 0.05);
    EXPECT_NEAR(seen[3].first - seen[2].first, 20, 0.05);
    EXPECT_FLOAT_EQ(eng::Time::TimeScale(), 1);
}

TEST_F(IntroSceneTest, SkipLeavesForTheMainMenuAtOnce) {
    LoadScene("Intro");
    Run(1);
    ASSERT_TRUE(Click("LoadScene"));
    EXPECT_GE(RunUntilScene("MainMenu", 1), 0);
}

}  // namespace

// The player's own vehicle parked at the gate: the stored choice of the first three garage
// vehicles, the spare tyre for the trucks only, one footprint for its kind of body; with a
// vehicle beyond the three the bay stays empty.
TEST_F(IntroSceneTest, TheChosenVehicleStandsAtTheGate) {
    struct Case {
        int vehicle;
        const char* shown;  // null: none of the three
        bool spareTyre, truckFootprint, haulerFootprint;
    };
    for (const Case& c : {Case{1, "Bus1", true, true, false}, Case{2, "Bus2", false, false, true},
                          Case{3, "Bus3", true, true, false}, Case{5, nullptr, true, true, true}}) {
        SCOPED_TRACE(c.vehicle);
        PrefKeys::SelectedBus.Set(c.vehicle);
        LoadScene("Intro");
        Run(0.1);
        eng::GameObject* bay = eng::GameObject::Find("YourVehicle");
        ASSERT_NE(bay, nullptr);
        for (const char* bus : {"Bus1", "Bus2", "Bus3"})
            EXPECT_EQ(bay->transform().Find(bus)->gameObject().ActiveSelf(),
                      c.shown && std::string(c.shown) == bus)
                << bus;
        EXPECT_EQ(
            bay->transform().Find("SpareTyre")->gameObject().GetComponent<eng::MeshRenderer>()->Enabled(),
            c.spareTyre);
        EXPECT_EQ(bay->transform().Find("TruckFootprint")->gameObject().ActiveSelf(), c.truckFootprint);
        EXPECT_EQ(bay->transform().Find("HaulerFootprint")->gameObject().ActiveSelf(), c.haulerFootprint);
    }
}
