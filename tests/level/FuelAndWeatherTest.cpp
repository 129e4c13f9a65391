// The filling station on the real scene, and the weather component on a fixture.
#include "LevelFixture.h"

#include "level/GasFillingHandler.h"
#include "level/WeatherSystem.h"
#include "platform/audio/AudioService.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Skybox.h"

namespace {

using FillingStation = LevelFixture;

// Follows one refuelling by game time: the truck enters, the cut scene takes over camera and
// truck, the fuel and time are granted, and the level completes a moment later. The lengths of the
// Run calls are part of the test, as each group of checks looks at one stage.
TEST_F(FillingStation, RefuelsInACutSceneAddsFiftySecondsAndCompletes) {
    Load(1);
    StartDriving();
    eng::GameObject* station = eng::GameObject::Find("FuelStationTrigger");
    ASSERT_NE(station, nullptr);
    auto* handler = station->GetComponent<GasFillingHandler>();
    gs().SetFuel(0.2f);
    // Drive in: put the truck on the station and let physics report the entry.
    gs().BUS->transform().SetPosition(station->transform().Position() + eng::Vector3(0, 1.0f, 0));
    Run(0.1);
    // Read after the entry has had 0.1 s to be reported, so the sum further down counts only the
    // seconds run from here.
    const float time = gs().totalTime;
    Run(1.0);
    gs().BUS->transform().SetPosition({0, 1.2f, -12});  // leaving early does not stop it
    Run(1.0);
    EXPECT_TRUE(Up(handler->gasBar));
    EXPECT_TRUE(gs().BUS->GetComponent<eng::Rigidbody>()->IsKinematic());
    EXPECT_TRUE(Up(handler->animCamera));
    EXPECT_FALSE(Up(handler->BusCamera));
    EXPECT_NE(e.Get<eng::AudioService>().Listener(), nullptr) << "the level goes on sounding";
    Run(5.0);
    EXPECT_NEAR(gs().Fuel(), 1, 0.001) << "full, then draining again";
    // The clock counts down through the cut scene: 1 + 1 + 5 = 7 seconds have run since time was
    // read, and 50 were added. From 100 it would stand at 143.
    EXPECT_NEAR(gs().totalTime, time - 7.0f + 50, 0.2);
    EXPECT_FALSE(station->GetComponent<eng::BoxCollider>()->Enabled());
    EXPECT_FALSE(station->GetComponent<eng::MeshRenderer>()->Enabled());
    EXPECT_TRUE(Up(handler->BusCamera));
    // Completion comes after the refill, not with it: still false here, true 1.1 seconds later.
    EXPECT_FALSE(gs().isGameComplete);
    Run(1.1);
    EXPECT_TRUE(gs().isGameComplete);
    EXPECT_TRUE(Up(gs().LevelCompleteDialog));
    EXPECT_FALSE(Up(handler->gasBar));
}

TEST(WeatherSystemTest, TheThirdWeatherSetsSkyBoxesAmbientAndRain) {
    eng::Engine e;
    eng::GameObject* sky = e.CreateObject("Sky");
    auto* box = sky->AddComponent<eng::Skybox>();
    eng::GameObject* rain = e.CreateObject("Rain");
    // Starts hidden, so that finding it active at the end shows the weather component switched it
    // on.
    rain->SetActive(false);
    // Created uncommitted, so the references and weathers are filled in before Commit hands the
    // object to the engine.
    eng::GameObject* g = e.CreateObject("Weather", false);
    auto* w = g->AddComponent<WeatherSystem>();
    w->Rain = rain;
    // Only index 2, the third entry, is filled; the sky name and colour checked below can come
    // from no other entry.
    w->weathers.resize(3);
    w->weathers[2].weatherType = WeatherType::Rainy;
    w->weathers[2].skybox = eng::AssetRef<eng::Material>("RainSky");
    w->weathers[2].skyGradient = {0.1f, 0.2f, 0.3f, 1};
    e.Commit({g});
    e.Frame(0.02f);
    EXPECT_EQ(box->material.name, "RainSky");
    EXPECT_EQ(eng::RenderSettings::Current().ambientSkyColor, (eng::Color{0.1f, 0.2f, 0.3f, 1}));
    EXPECT_TRUE(rain->ActiveSelf());
    EXPECT_NE(eng::RenderSettings::Current().skybox.name, "RainSky")
        << "the global sky is a separate setting";
}

TEST(WeatherSystemTest, TooFewWeathersIsReportedNotACrash) {
    eng::Engine e;
    eng::LogCapture log;
    eng::GameObject* g = e.CreateObject("Weather");
    // One entry short of the three needed. Getting past the frame shows that the short list is not
    // indexed out of range, and the log line shows that it was noticed.
    g->AddComponent<WeatherSystem>()->weathers.resize(2);
    e.Frame(0.02f);
    EXPECT_TRUE(log.Contains("needs three weathers"));
}

}  // namespace
