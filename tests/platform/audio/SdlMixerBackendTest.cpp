// Real playback through SDL2_mixer. These machines have no sound card: SDL's disk driver writes
// the mixed output to a file, so the test can tell whether a clip really sounded.
#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include <gtest/gtest.h>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SdlMixerBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "support/DiskAudio.h"

using namespace eng;

namespace {

// Model time and the sound device run separately here: frames advance the sources, while the mixer
// writes its output at its own pace. Checks on the model can follow a call directly, but checks on
// the output have to wait for it through RunUntil.
class SdlMixerTest : public ::testing::Test {
  protected:
    // Runs frames against the real clock until pred holds or `seconds` pass.
    template <class Pred>
    bool RunUntil(Engine& e, Pred pred, double seconds) {
        // Each round advances the model by 0.02 s and sleeps 20 ms, which keeps it roughly level
        // with the device. The condition is tested once more after the deadline, so something that
        // came true during the last sleep still counts.
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < until) {
            e.Frame(0.02f);
            if (pred()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return pred();
    }

    // Must stay the first member: env and out refer into it, and members are built in the order
    // they are declared.
    test_support::DiskAudio audio{"mixer"};
    test_support::EnvOverride& env = audio.env;
    const std::filesystem::path& out = audio.file;
};

TEST_F(SdlMixerTest, APlayedClipReallySounds) {
    Engine e;
    auto backend = SdlMixerBackend::Open();
    ASSERT_TRUE(backend->IsOpen());
    EXPECT_EQ(backend->Name(), "disk");
    EXPECT_TRUE(backend->Audible());
    // Taken before the move below, which hands the backend to the service. The pointer is good
    // only while the service keeps that backend.
    SdlMixerBackend* mixer = backend.get();
    e.Get<AudioService>().SetBackend(std::move(backend));

    e.CreateObject("camera")->AddComponent<AudioListener>();
    auto* source = e.CreateObject("checkpointSound")->AddComponent<AudioSource>();
    source->clip = std::string("chime");

    // Before anything plays, the device writes silence.
    ASSERT_TRUE(RunUntil(
        e, [&] { return std::filesystem::exists(out) && std::filesystem::file_size(out) > 0; }, 3));
    // Meaningful only once the file has content, hence the wait above; an empty file would prove
    // nothing about silence.
    EXPECT_LT(audio.Loudest(), 16);

    source->Play();
    EXPECT_EQ(mixer->PlayingChannels(), 1);
    // Above 3000 of 32767 is far beyond the silence limit of 16, so only real sound can pass.
    EXPECT_TRUE(RunUntil(
        e, [&] { return audio.Loudest() > 3000; }, 4))
        << "the chime never reached the output";
    // Both sides must finish, the source by model time and the channel by the device's, and either
    // may be last.
    EXPECT_TRUE(RunUntil(
        e, [&] { return !source->IsPlaying() && mixer->PlayingChannels() == 0; }, 4));
}

TEST_F(SdlMixerTest, LoopingVoicesFollowTheModelAndVolumeChangesLive) {
    Engine e;
    auto backend = SdlMixerBackend::Open();
    SdlMixerBackend* mixer = backend.get();
    e.Get<AudioService>().SetBackend(std::move(backend));
    e.CreateObject("camera")->AddComponent<AudioListener>();
    auto* hum = e.CreateObject("engine")->AddComponent<AudioSource>();
    hum->clip = std::string("engine_hum");
    hum->loop = true;
    auto* click = e.CreateObject("ui")->AddComponent<AudioSource>();

    hum->Play();
    // The same clip twice in a row must overlap and not restart, so with the hum three channels
    // are busy.
    click->PlayOneShot("click");
    click->PlayOneShot("click");
    EXPECT_EQ(mixer->PlayingChannels(), 3) << "one channel per voice";
    // There is no sleep here, so hardly any real time passes. That is why the next checks look at
    // the model and its voices and not at channels still sounding.
    for (int i = 0; i < 60; ++i) e.Frame(0.05f);  // 3 s of model time: the loop goes round
    EXPECT_TRUE(hum->IsPlaying());
    EXPECT_EQ(mixer->Voices(), 1) << "one-shots are over, the loop is not";
    hum->SetVolume(0.f);
    e.Frame(0.02f);
    EXPECT_EQ(e.Get<AudioService>().HeardVolume(*hum), 0.f);
    hum->gameObject().SetActive(false);
    // The voice goes as soon as the object is hidden, while the channel is given up to 2 s to fall
    // silent.
    EXPECT_EQ(mixer->Voices(), 0);
    EXPECT_TRUE(RunUntil(
        e, [&] { return mixer->PlayingChannels() == 0; }, 2));
}

TEST_F(SdlMixerTest, NoDeviceFallsBackToSilenceWithOneLogLine) {
    // Set before Open, which is when the driver is chosen; the log capture also starts before it,
    // to catch the line it writes.
    env.Set("SDL_AUDIODRIVER", "no_such_driver");
    LogCapture log;
    Engine e;
    auto backend = SdlMixerBackend::Open();
    EXPECT_EQ(backend->Name(), "dummy");
    EXPECT_FALSE(backend->Audible());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("going on silent"));

    // The game goes on: sources play and end on time.
    e.Get<AudioService>().SetBackend(std::move(backend));
    e.CreateObject("camera")->AddComponent<AudioListener>();
    auto* s = e.CreateObject("s")->AddComponent<AudioSource>();
    s->clip = std::string("click");
    s->Play();
    EXPECT_TRUE(s->IsPlaying());
    // These 0.1 s are enough to outlast the click, so the source ends by model time with no real
    // device behind it.
    for (int i = 0; i < 5; ++i) e.Frame(0.02f);
    EXPECT_FALSE(s->IsPlaying());
    // Playing on the silent device adds no further lines.
    EXPECT_EQ(log.Lines().size(), 1u);
}

}  // namespace

namespace {
// Zero crossings a second of the left channel in a stretch of the disk driver's output
// (44.1 kHz, 16-bit stereo), from..to seconds into the file.
double CrossingsPerSecond(const std::filesystem::path& file, double from, double to) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A stereo frame is 4 bytes. Cutting to whole frames before multiplying keeps the start on a
    // left sample. The end is limited to the file's size, but the result is still divided by the
    // full stretch, so a short file reads too low.
    const size_t first = size_t(from * 44100) * 4, last = std::min(bytes.size(), size_t(to * 44100) * 4);
    int crossings = 0;
    int previous = 0;
    for (size_t i = first; i + 1 < last; i += 4) {
        // Joins the low and high byte; the cast to 16 bits brings back the sign.
        const int v = std::int16_t(std::uint8_t(bytes[i]) | std::uint8_t(bytes[i + 1]) << 8);
        // The first sample is not counted, because previous is then still the starting 0 and not a
        // sample.
        if ((v >= 0) != (previous >= 0) && i > first) ++crossings;
        previous = v;
    }
    // A wave crosses zero twice per cycle, so half the crossings give its frequency: a 200 Hz tone
    // crosses 400 times a second and yields 200.
    return double(crossings) / 2 / (to - from);
}
}  // namespace

TEST_F(SdlMixerTest, ALoopsPitchChangesWhileItPlaysAndA3DSourceIsHeardFromItsSide) {
    Engine e;
    e.Get<AudioService>().SetBackend(SdlMixerBackend::Open());
    e.CreateObject("camera")->AddComponent<AudioListener>();
    Assets<AudioClip>::Add("tone200", AudioClip::Tone("tone200", 1.f, 200.f));
    auto* tone = e.CreateObject("engine")->AddComponent<AudioSource>();
    tone->clip = std::string("tone200");
    tone->loop = true;
    tone->Play();
    auto fileSeconds = [&] {
        // Turns the file's size into seconds at 176400 bytes each; until the driver has made the
        // file this is 0.
        return std::filesystem::exists(out) ? double(std::filesystem::file_size(out)) / (44100 * 4) : 0.0;
    };
    ASSERT_TRUE(RunUntil(
        e, [&] { return fileSeconds() > 1.0; }, 5));
    // Marks the change of pitch on the file's own time line, so both stretches can be measured
    // from it afterwards.
    const double before = fileSeconds();
    tone->pitch = 1.5f;
    e.Frame(0.02f);
    ASSERT_TRUE(RunUntil(
        e, [&] { return fileSeconds() > before + 1.0; }, 5));
    // This stretch ends 0.1 s before the change. The next begins 0.4 s after it, leaving room for
    // sound already mixed at the old pitch, and ends inside the extra second waited for. At 1.5
    // times the speed 200 Hz becomes 300.
    EXPECT_NEAR(CrossingsPerSecond(out, before - 0.6, before - 0.1), 200, 8);
    EXPECT_NEAR(CrossingsPerSecond(out, before + 0.4, before + 0.9), 300, 12) << "the pitch did not follow";
    // Many frames ran at the new pitch, but only the change itself is recorded.
    EXPECT_EQ(AudioRecorder::Current().Count(AudioQuery(AudioEventKind::Pitch, "tone200")), 1);

    // Ten metres to the listener's right: the right ear hears it; a 2D source sits in the middle.
    auto& audio = e.Get<AudioService>();
    EXPECT_EQ(audio.Pan(*tone), 0.f);
    tone->spatialBlend = 1;
    tone->transform().SetPosition({10, 0, 0});
    // Pan follows the positions as they stand, without a frame in between: near 1 is right and
    // near -1 is left.
    EXPECT_GT(audio.Pan(*tone), 0.9f);
    tone->transform().SetPosition({-10, 0, 0});
    EXPECT_LT(audio.Pan(*tone), -0.9f);
    e.Frame(0.02f);
}
