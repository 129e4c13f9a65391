// The decoder on the brand clips, and the full-screen player's ends: played out, cancelled by
// the player, or unplayable (which must never hold up start-up).
#include <algorithm>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/input/Input.h"
#include "platform/video/VideoDecoder.h"
#include "platform/video/VideoPlayer.h"
#include "platform/video/VideoScreen.h"

using namespace eng;

namespace {

// The directory is asked for on each call, so the result changes after SetDirectory. Clips must be
// located before a test switches directories.
std::string ClipPath(const char* name) {
    return VideoPlayer::Directory() + "/" + name;
}

TEST(VideoDecoder, DecodesEachBrandClipsFirstFrame) {
    for (const char* name : {"Ardent.mp4", "BRK.mp4", "Mosaic.mp4", "Quarry.mp4", "NLM.mp4"}) {
        VideoDecoder d;
        std::string error;
        // Open alone makes the first picture available: the frame is read below without any call
        // to AdvanceTo.
        ASSERT_TRUE(d.Open(ClipPath(name), error)) << name << ": " << error;
        const VideoFrame& f = d.CurrentFrame();
        EXPECT_EQ(f.width, 640) << name;
        EXPECT_EQ(f.height, 360) << name;
        // Four bytes per pixel, so 640 x 360 x 4 = 921,600 in all.
        ASSERT_EQ(f.pixels.size(), 640u * 360u * 4u) << name;
        EXPECT_EQ(f.time, 0.0) << name;
        EXPECT_NEAR(d.FrameRate(), 25, 0.01) << name;
        EXPECT_NEAR(d.Duration(), 2.6, 0.05) << name;
        // A pixel counts as lit when the brightest of its first three bytes is over 40. The fourth
        // is left out because it is 255 for opaque pixels and would make even a black picture
        // count.
        int lit = 0;
        for (size_t i = 0; i < f.pixels.size(); i += 4)
            lit += std::max({f.pixels[i], f.pixels[i + 1], f.pixels[i + 2]}) > 40;
        EXPECT_GT(lit, 1000) << name << ": the logo should show in the first frame";
        EXPECT_EQ(f.pixels[3], 255) << "opaque";
    }
}

TEST(VideoDecoder, AdvancesAtTheVideosOwnRate) {
    VideoDecoder d;
    std::string error;
    ASSERT_TRUE(d.Open(ClipPath("NLM.mp4"), error)) << error;
    // The version goes up by one for each new picture shown, so comparing versions tells whether
    // the picture changed without comparing pixels.
    const std::uint64_t first = d.CurrentFrame().version;
    d.AdvanceTo(0.01);
    EXPECT_EQ(d.CurrentFrame().version, first) << "the next picture is due at 0.04 s";
    d.AdvanceTo(0.04);
    EXPECT_EQ(d.CurrentFrame().version, first + 1);
    EXPECT_NEAR(d.CurrentFrame().time, 0.04, 1e-3);
    d.AdvanceTo(1.0);  // pictures passed over are skipped, the one due is shown
    // From 0.04 s to 1.0 s is 24 pictures at 25 per second, yet the version rises by one only,
    // because the 23 in between are never shown.
    EXPECT_EQ(d.CurrentFrame().version, first + 2);
    EXPECT_NEAR(d.CurrentFrame().time, 1.0, 1e-3);
    EXPECT_FALSE(d.AtEnd());
    d.AdvanceTo(60);
    EXPECT_TRUE(d.AtEnd());
    // The last picture starts one picture length before the end: 2.6 - 0.04 = 2.56. It stays
    // current however far past the end the clock goes.
    EXPECT_NEAR(d.CurrentFrame().time, 2.56, 1e-3);
    EXPECT_NEAR(d.EndTime(), 2.6, 1e-3);
}

// Counts the calls that arrive through a binding, apart from the fixture's own event counters.
class Probe : public Behaviour {
  public:
    int calls = 0;
    void Hit() { ++calls; }
    static void Describe(Schema<Probe>& s) { s.Operation("Hit", &Probe::Hit); }
};

class VideoPlayerTest : public ::testing::Test {
  protected:
    // Input is shared by the whole process, so a press left by an earlier test would otherwise
    // count as held here. TearDown clears it again for the tests that follow.
    void SetUp() override {
        Input::Reset();
        RegisterComponent<Probe>("VideoTestProbe");
        player = e.CreateObject("SplashVideo")->AddComponent<VideoPlayer>();
        // Both events are counted, so each test can check that the expected one came and that the
        // other did not.
        player->finished.Subscribe([this] { ++finished; });
        player->cancelled.Subscribe([this] { ++cancelled; });
    }
    void TearDown() override { Input::Reset(); }
    // Frames of 0.04 s until the video ends (or `limit` seconds).
    double RunToEnd(double limit = 10) {
        // The limit keeps a video that never ends from hanging the test. The caller then sees a
        // time far from the clip's length.
        double t = 0;
        while (player->IsPlaying() && t < limit) {
            e.Frame(0.04f);
            t += 0.04;
        }
        return t;
    }
    Engine e;
    VideoPlayer* player = nullptr;
    int finished = 0, cancelled = 0;
};

TEST_F(VideoPlayerTest, PlaysFullScreenToItsEndInRealTime) {
    auto* probe = e.CreateObject("consent")->AddComponent<Probe>();
    Binding b;
    b.target = &probe->gameObject();
    b.operation = "Hit";
    player->onFinished.push_back(b);

    // On scaled time the 2.6 s clip would need 260 s, far beyond the limit of RunToEnd.
    Time::SetTimeScale(0.01f);  // the game's pause does not slow a video
    player->Play("BRK.mp4");
    ASSERT_TRUE(player->IsPlaying());
    EXPECT_EQ(e.Get<VideoScreen>().Playing(), player);
    const VideoFrame* f = e.Get<VideoScreen>().Frame();
    ASSERT_NE(f, nullptr);
    std::uint64_t v0 = f->version;
    // Two frames make 0.08 s, which is past the second picture's due time of 0.04 s.
    e.Frame(0.04f);
    e.Frame(0.04f);
    EXPECT_GT(e.Get<VideoScreen>().Frame()->version, v0);

    // The 0.08 s of the two frames already run belongs to the playing time. The end is noticed on
    // a frame boundary, so about one frame more than 2.6 s is allowed for.
    double t = 0.08 + RunToEnd();
    EXPECT_NEAR(t, 2.64, 0.05);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(cancelled, 0);
    EXPECT_EQ(probe->calls, 1);
    // Once the video has ended, neither the screen nor the player offers a picture, so the last
    // one does not stay in view.
    EXPECT_EQ(e.Get<VideoScreen>().Frame(), nullptr);
    EXPECT_EQ(player->CurrentFrame(), nullptr);
}

TEST_F(VideoPlayerTest, ATouchClickOrKeyCancelsIt) {
    // The lambdas capture nothing and so convert to plain function pointers, which lets each case
    // carry its own kind of press.
    struct Case {
        const char* what;
        void (*press)();
    } cases[] = {
        {"touch",
         [] {
             Input::PointerDown(1, {100, 100});
         }},
        {"click",
         [] {
             Input::PointerDown(0, {10, 10});
         }},
        {"key", [] { Input::TapKey(Key::Space); }},
        {"back key", [] { Input::TapKey(Key::Escape); }},
        {"pad", [] { Input::SetPadButton(PadButton::A, true); }},
    };
    for (const Case& c : cases) {
        // The presses are not released by the cases, so the reset is needed for the next one to
        // count as new. It also comes before Play, so nothing is held when the clip starts.
        Input::Reset();
        finished = cancelled = 0;
        player->Play("Quarry.mp4");
        e.Frame(0.04f);
        e.Frame(0.04f);
        // Playing through two frames without input shows that the cancellation below comes from
        // the press.
        ASSERT_TRUE(player->IsPlaying()) << c.what;
        c.press();
        e.Frame(0.04f);
        EXPECT_FALSE(player->IsPlaying()) << c.what;
        EXPECT_EQ(cancelled, 1) << c.what;
        EXPECT_EQ(finished, 0) << c.what;
        EXPECT_EQ(e.Get<VideoScreen>().Playing(), nullptr) << c.what;
    }
    // Held input from before is no press; with cancelling off nothing ends it early.
    Input::Reset();
    player->cancelOnInput = false;
    player->Play("Quarry.mp4");
    e.Frame(0.04f);
    Input::TapKey(Key::Space);
    e.Frame(0.04f);
    EXPECT_TRUE(player->IsPlaying());
}

TEST_F(VideoPlayerTest, AnUnplayableClipFinishesAtOnceWithOneLogLine) {
    namespace fs = std::filesystem;
    // The process id in the name keeps test runs going on at the same time out of each other's
    // files.
    fs::path dir = fs::temp_directory_path() / ("sr_video_test_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "Garbage.mp4") << "this is not a video at all";
    {
        // The whole clip is read while the directory still points to the real clips. Writing back
        // only 20,000 bytes leaves a file that starts like a video but is cut short.
        std::ifstream in(ClipPath("Mosaic.mp4"), std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::ofstream(dir / "Truncated.mp4", std::ios::binary).write(bytes.data(), 20000);
    }
    std::ofstream(dir / "Empty.mp4");
    // The directory is a setting shared by all players, so it has to be put back at the end for
    // later tests.
    const std::string oldDir = VideoPlayer::Directory();
    VideoPlayer::SetDirectory(dir.string());
    ASSERT_TRUE(VideoDecoder::LibraryAvailable());  // its one line comes before the clips'

    for (const char* name :
         {"Garbage.mp4", "Truncated.mp4", "Empty.mp4", "Missing.mp4", "../Ardent.mp4", ""}) {
        finished = cancelled = 0;
        // A new capture for each name makes the count of one line apply to that clip alone.
        LogCapture log;
        player->Play(name);
        EXPECT_FALSE(player->IsPlaying()) << name;
        // The event is raised before Play returns, so whoever waits for the end must subscribe
        // before calling Play.
        EXPECT_EQ(finished, 1) << name << ": finished inside Play";
        EXPECT_EQ(log.Lines().size(), 1u) << name;
        EXPECT_TRUE(log.Contains("cannot play")) << name;
        EXPECT_EQ(e.Get<VideoScreen>().Frame(), nullptr) << name;
        // One more frame gives a delayed second event the chance to show up.
        e.Frame(0.04f);
        EXPECT_EQ(finished, 1) << name << ": and only once";
    }
    VideoPlayer::SetDirectory(oldDir);
    fs::remove_all(dir);
}

TEST_F(VideoPlayerTest, HidingThePlayerStopsItWithoutEvents) {
    player->Play("Ardent.mp4");
    e.Frame(0.04f);
    // Deactivating the object stops playback within the call. Code that waits for either event
    // gets none in this case.
    player->gameObject().SetActive(false);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(e.Get<VideoScreen>().Frame(), nullptr);
    EXPECT_EQ(finished + cancelled, 0);
}

}  // namespace
