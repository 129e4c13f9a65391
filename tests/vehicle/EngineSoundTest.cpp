// The engine as heard: silent until the engine start, then a note whose pitch rises with the
// speed in the recorded sound, gated by the sound setting and silenced with the level's failure;
// and the menu's track, heard.
#include <gtest/gtest.h>

#include "level/LevelFixture.h"
#include "menus/MenuFixture.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "vehicle/EngineRevs.h"

namespace {

// Each test loads a scene through its fixture, steps the game and compares an audio source's state
// with what the game is doing at that moment. The engine tests find the EngineRevs on the driven
// vehicle and read its source directly, while the sound device's recorded events serve as a second
// witness to the pitch. Order matters: the silent state has to be sampled before StartDriving, and
// the idle pitch before the throttle key goes down. Key state is static and outlives a test, so
// TearDown resets it before the level goes.
class EngineSoundTest : public LevelFixture {
  protected:
    void TearDown() override {
        eng::Input::Reset();
        LevelFixture::TearDown();
    }
    EngineRevs* Revs() {
        // The first EngineRevs found may sit on another object, so only one on BUS itself counts.
        // With BUS unset the result is null.
        for (EngineRevs* r : e.FindObjectsOfType<EngineRevs>())
            if (gs().BUS && &r->gameObject() == gs().BUS.Get()) return r;
        return nullptr;
    }
    // The length of the whole velocity vector, so sideways and vertical motion count too: 10 m/s
    // gives 36.
    float Kmh() { return glm::length(gs().BUS->GetComponent<eng::Rigidbody>()->Velocity()) * 3.6f; }
};

TEST_F(EngineSoundTest, TheNoteRisesWithTheSpeedInTheRecordedSound) {
    Load(1);
    EngineRevs* revs = Revs();
    ASSERT_NE(revs, nullptr);
    Run(1);
    ASSERT_NE(revs->Source(), nullptr);
    EXPECT_FALSE(revs->Source()->IsPlaying()) << "the engine sounds before it is started";
    StartDriving();
    Run(0.5);
    ASSERT_TRUE(revs->Source()->IsPlaying());
    auto& audio = e.Get<eng::AudioService>();
    EXPECT_GT(audio.HeardVolume(*revs->Source()), 0.3f) << "the idle is hardly audible";
    const float idle = revs->Source()->pitch;

    // Drops the events of the start and the idle, so that the recorded pitches below come from the
    // drive alone.
    sounds().Clear();
    eng::Input::SetKey(eng::Key::Up, true);
    std::vector<std::pair<float, float>> heard;  // (km/h, pitch) as the truck speeds up
    for (int i = 0; i < 8; ++i) {
        Run(1);
        heard.emplace_back(Kmh(), revs->Source()->pitch);
    }
    eng::Input::SetKey(eng::Key::Up, false);
    ASSERT_GT(heard.back().first, heard.front().first + 15) << "the truck did not speed up";
    for (size_t i = 1; i < heard.size(); ++i) {
        // Only seconds that gained more than 1 km/h are compared; a plateau or a slowdown demands
        // nothing of the pitch.
        if (heard[i].first > heard[i - 1].first + 1) {
            EXPECT_GT(heard[i].second, heard[i - 1].second) << "at " << heard[i].first << " km/h";
        }
    }
    EXPECT_GT(heard.back().second, idle + 0.3f);

    // What the sound device was told: the pitch steps up as the truck goes faster.
    std::vector<float> recorded;
    for (const eng::AudioEvent& ev : sounds().Events())
        if (ev.kind == eng::AudioEventKind::Pitch && ev.object == "EngineRevs") recorded.push_back(ev.pitch);
    ASSERT_GT(recorded.size(), 10u);
    int rises = 0;
    // Each comparison adds 0 or 1. The bound uses integer division: 11 events give 88 / 10 = 8, so
    // at least 9 of their 10 steps must rise.
    for (size_t i = 1; i < recorded.size(); ++i) rises += recorded[i] > recorded[i - 1];
    EXPECT_GT(rises, int(recorded.size()) * 8 / 10);
    EXPECT_NEAR(recorded.back(), heard.back().second, 0.02f);
}

TEST_F(EngineSoundTest, SoundOffKeepsItSilentAndAFailureStopsIt) {
    PlayerPrefTags::isSoundOn = false;
    Load(1);
    StartDriving();
    Run(1);
    ASSERT_NE(Revs(), nullptr);
    // Held across the failure, so that the check after it can tell a stopped source from one that
    // is gone.
    eng::Ref<eng::AudioSource> note = Revs()->Source();
    EXPECT_FALSE(note->IsPlaying());

    PlayerPrefTags::isSoundOn = true;
    Run(0.2);
    EXPECT_TRUE(note->IsPlaying());
    gs().GameOver();
    Run(0.5);
    ASSERT_TRUE(note);
    EXPECT_FALSE(note->IsPlaying());
}

class MenuTrackTest : public MenuFixture {};

TEST_F(MenuTrackTest, TheMenuTrackIsHeardWhileSoundIsOn) {
    LoadMenu();
    Run(1);
    ASSERT_TRUE(mm().MMSound);
    EXPECT_TRUE(mm().MMSound->IsPlaying());
    EXPECT_GT(e.Get<eng::AudioService>().HeardVolume(*mm().MMSound), 0.3f);
}

}  // namespace
