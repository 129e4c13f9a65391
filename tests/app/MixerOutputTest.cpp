// What the real mixer sounds while the game plays, recorded by SDL's disk driver: the sound
// goes on through a cut-scene, and the menu with both sound settings off sounds only what
// ignores them. Frames run against the wall clock, since the mixer does.
#include <chrono>
#include <thread>

#include "level/LevelFixture.h"
#include "menus/MenuFixture.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/SdlMixerBackend.h"
#include "support/DiskAudio.h"

namespace {

using test_support::DiskAudio;

// Game frames paced against the wall clock, with where the recording stood after each.
class PacedRun {
  public:
    PacedRun(eng::Engine& e, const DiskAudio& audio) : e_(e), audio_(audio) {
        e.Get<eng::AudioService>().SetBackend(eng::SdlMixerBackend::Open());
    }
    // Frames of dt game seconds, each taking at least dt / speed wall seconds, until done()
    // holds or `limit` game seconds have run.
    template <class Done>
    bool Play(Done done, double limit, float dt = 0.02f, double speed = 1) {
        auto next = std::chrono::steady_clock::now();
        for (double t = 0; t < limit; t += dt) {
            e_.Frame(dt);
            marks_.push_back({eng::Time::RealtimeSinceStartup(), audio_.Size()});
            if (done()) return true;
            next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                std::chrono::duration<double>(dt / speed));
            std::this_thread::sleep_until(next);
        }
        return done();
    }
    void For(double seconds) {
        Play([] { return false; }, seconds, 0.05f);
    }
    // Where the recording stood once the frame of this engine time had run.
    std::uintmax_t OffsetAt(double time) const {
        for (const auto& [t, size] : marks_)
            if (t >= time) return size;
        return marks_.empty() ? 0 : marks_.back().second;
    }

  private:
    eng::Engine& e_;
    const DiskAudio& audio_;
    std::vector<std::pair<double, std::uintmax_t>> marks_;
};

constexpr std::uintmax_t kQuarter = DiskAudio::kBytesPerSecond / 4;

// Start offsets of the quarter seconds between two offsets in which every sample is zero.
std::vector<std::uintmax_t> SilentQuarters(const DiskAudio& audio, std::uintmax_t from, std::uintmax_t to) {
    std::vector<std::uintmax_t> silent;
    for (std::uintmax_t at = from; at + kQuarter <= to; at += kQuarter)
        if (audio.Loudest(at, at + kQuarter) == 0) silent.push_back(at);
    return silent;
}

class MixerInTheLevel : public LevelFixture {
  protected:
    DiskAudio audio{"level"};
};

TEST_F(MixerInTheLevel, TheEngineAndTheAmbienceSoundThroughLevelTwosBoarding) {
    PacedRun run(e, audio);
    Load(2);
    StartDriving();
    run.For(1.0);
    eng::GameObject* point = e.Find("BoardingPoint");
    ASSERT_NE(point, nullptr);
    const eng::Ref<eng::GameObject> cutCamera(
        &point->transform().Parent()->Find("BoardingCamera")->gameObject());
    const eng::Vector3 p = point->transform().Position();
    gs().BUS->transform().SetPosition({p.x, 1.2f, p.z - 3.0f});
    ASSERT_TRUE(run.Play([&] { return Up(cutCamera); }, 1.0, 0.05f));
    const std::uintmax_t start = audio.Size();
    // Faster than the mixer (its length does not matter to the check), in few frames.
    ASSERT_TRUE(run.Play([&] { return !Up(cutCamera); }, 40, 0.08f, 3));
    const std::uintmax_t end = audio.Size();
    ASSERT_GT(end, start + DiskAudio::kBytesPerSecond * 2) << "the cut-scene lasts seconds";
    EXPECT_EQ(SilentQuarters(audio, start, end).size(), 0u) << "silent while the soldiers board";
}

class MixerInTheMenu : public MenuFixture {
  protected:
    DiskAudio audio{"menu"};
};

// With both settings off the menu's track and its clicks stay silent; the swoosh of the screen
// animations and the garage's scroll sound ignore the settings, so they alone sound.
TEST_F(MixerInTheMenu, WithBothSettingsOffOnlyTheSwooshAndTheScrollSound) {
    eng::Prefs::SetInt("Sound", 0);
    eng::Prefs::SetInt("Music", 0);
    PacedRun run(e, audio);
    LoadMenu();
    run.For(1.5);
    for (const char* op : {"SettingButtonClicked", "PlayButtonClicked"}) {
        ASSERT_TRUE(Click(op)) << op;
        run.For(1.0);
    }
    ASSERT_TRUE(Click("LevelButtonClicked", 1));
    run.For(1.5);
    const std::uintmax_t beforeScroll = audio.Size();
    ASSERT_TRUE(Click("RightNavButton_OnClick"));
    run.For(1.0);
    const std::uintmax_t end = audio.Size();

    // What the game asked to be heard, and where in the recording it falls.
    std::vector<std::pair<std::uintmax_t, std::uintmax_t>> allowed;
    for (const eng::AudioEvent& ev : sounds().Events()) {
        if (!ev.audible) continue;
        EXPECT_TRUE(ev.clip == "whoosh" || ev.clip == "scroll") << ev.clip << " on " << ev.object;
        const std::uintmax_t at = run.OffsetAt(ev.time);
        allowed.push_back({at > kQuarter ? at - kQuarter : 0, at + kQuarter * 4});  // 0.6 s, and the latency
    }
    // Every quarter second that sounded lies within one of them.
    int stray = 0;
    for (std::uintmax_t at = 0; at + kQuarter <= beforeScroll; at += kQuarter) {
        if (audio.Loudest(at, at + kQuarter) == 0) continue;
        const bool explained = std::any_of(allowed.begin(), allowed.end(), [&](const auto& w) {
            return at + kQuarter > w.first && at < w.second;
        });
        stray += !explained;
    }
    EXPECT_EQ(stray, 0) << "quarter seconds sounded with nothing allowed playing";
    EXPECT_GT(audio.Loudest(beforeScroll, end), 1000) << "the scroll sound";
}

}  // namespace
