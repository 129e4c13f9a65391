// The device layer: the address opener's checks, the injectable pieces, the clock's calendar
// and the seeded generator.
#include <gtest/gtest.h>

#include <set>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/device/ManualClock.h"
#include "platform/device/Random.h"
#include "platform/device/RecordingUrlOpener.h"
#include "platform/device/SystemClock.h"
#include "platform/device/SystemUrlOpener.h"
#include "platform/input/Input.h"

using namespace eng;

namespace {

// Exercises the device layer through its static Device front, with recording or hand-driven pieces
// put in place of the real ones. The fixture installs a recording opener before each test and
// resets Device and Input afterwards, since their state is shared by the whole process. An address
// goes through Device's checks, then to the opener and into Device's own record, and the tests
// compare the two. Calendar arithmetic, random draws and the real opener are tested without the
// fixture.
class DeviceTest : public ::testing::Test {
  protected:
    void SetUp() override { Device::SetUrlOpener(&opener); }
    void TearDown() override {
        Device::Reset();
        Input::Reset();
    }
    RecordingUrlOpener opener;
};

TEST_F(DeviceTest, OpensOnlyWebAndStoreAddresses) {
    // Schemes match in either case, and queries, fragments, percent escapes, semicolons and
    // parentheses all pass.
    const std::string accepted[] = {
        "https://play.google.com/store/apps/details?id=com.supplyrun.game",
        "http://example.com",
        "HTTPS://Example.com/a/b?x=1&y=2#top",
        "market://details?id=com.supplyrun.game",
        "https://example.com/path%20with%20escapes;param=(1)",
    };
    // Each row breaks a rule on scheme, host, characters or length. Semicolons and parentheses are
    // accepted above, so the space refuses the "rm" row; "$(" passes in the opener test at the
    // end, so the backticks refuse the "reboot" row. A leading dash is refused even before a web
    // address, and the last row is 3020 characters long.
    const std::string refused[] = {
        "file:///etc/passwd",
        "FILE:///home",
        "javascript:alert(1)",
        "intent://scan/#Intent;scheme=zxing;end",
        "https://example.com/ ; rm -rf ~",
        "https://example.com/$(reboot)`id`",
        "https://example.com/|sh",
        "https://example.com/\"quoted\"",
        "https://example.com/\nsecond-line",
        "--help",
        "-https://example.com",
        "example.com",
        "https:example.com",
        "https://",
        "https:///path-without-host",
        "market:",
        "",
        "https://example.com/" + std::string(3000, 'a'),
    };
    for (const auto& a : accepted) EXPECT_TRUE(Device::OpenURL(a)) << a;
    // Created after the accepted addresses have been opened, so the lines counted belong to the
    // refusals alone.
    LogCapture log;
    for (const auto& r : refused) EXPECT_FALSE(Device::OpenURL(r)) << r;
    EXPECT_EQ(int(log.Lines().size()), int(std::size(refused))) << "each refusal is logged";
    // The opener got the accepted addresses in order and unchanged, capitals included, and none of
    // the refused ones.
    EXPECT_EQ(opener.launched, std::vector<std::string>(std::begin(accepted), std::end(accepted)));
    EXPECT_EQ(Device::OpenedUrls(), opener.launched);
}

TEST_F(DeviceTest, WithoutAnOpenerAddressesAreOnlyRecorded) {
    Device::SetUrlOpener(nullptr);
    // With no opener set, a valid address still counts as opened.
    EXPECT_TRUE(Device::OpenURL("https://example.com/about"));
    EXPECT_EQ(Device::OpenedUrls(), std::vector<std::string>{"https://example.com/about"});
    EXPECT_TRUE(opener.launched.empty());
}

TEST_F(DeviceTest, SettingsAndRecordsStartAtTheirDefaults) {
    EXPECT_EQ(Device::ScreenWidth(), 960);
    EXPECT_EQ(Device::ScreenHeight(), 640);
    EXPECT_EQ(Device::GraphicsMemorySize(), 1024);
    EXPECT_EQ(Device::ApplicationIdentifier(), "com.supplyrun.game");

    Device::SetScreenSize(1920, 1080);
    // A size that is not positive is ignored, and the last good one stays.
    Device::SetScreenSize(0, -5);  // a minimised window reports nothing usable
    EXPECT_EQ(Device::ScreenWidth(), 1920);
    EXPECT_EQ(Device::ScreenHeight(), 1080);
    Device::SetGraphicsMemorySize(257);
    EXPECT_EQ(Device::GraphicsMemorySize(), 257);
    Device::SetApplicationIdentifier("com.example.other");
    EXPECT_EQ(Device::ApplicationIdentifier(), "com.example.other");

    Engine e;
    Device::Vibrate();
    e.Frame(0.02f);
    e.Frame(0.02f);
    Device::Vibrate();
    EXPECT_EQ(Device::VibrationCount(), 2);
    // Each vibration is stamped with the engine's frame number: the first before any frame, the
    // second after two.
    EXPECT_EQ(Device::VibrationFrames(), (std::vector<std::int64_t>{0, 2}));

    Device::Reset();
    EXPECT_EQ(Device::ScreenWidth(), 960);
    EXPECT_EQ(Device::VibrationCount(), 0);
    EXPECT_EQ(Device::ApplicationIdentifier(), "com.supplyrun.game");
}

TEST_F(DeviceTest, BackKeyTiltAndReachabilityFollowTheirSources) {
    Engine e;
    Input::SetAcceleration({0.25f, -0.9f, 0.1f});
    EXPECT_EQ(Device::Acceleration(), Vector3(0.25f, -0.9f, 0.1f));
    // The back key is read from Escape. It counts as down only until the next frame, although the
    // key is never released here.
    Input::SetKey(Key::Escape, true);
    EXPECT_TRUE(Device::BackKeyDown());
    e.Frame(0.02f);
    EXPECT_FALSE(Device::BackKeyDown()) << "held, not gone down this frame";

    Device::SetInternetReachable(false);
    EXPECT_FALSE(Device::InternetReachable());
    // Takes the forced answer away, so the call below asks the real system. Its answer depends on
    // the machine and is not checked.
    Device::SetInternetReachable(std::nullopt);
    (void)Device::InternetReachable();  // the real probe answers without failing
}

TEST(DateTimeTest, TicksAndCalendarAgree) {
    // Each row is checked in both directions. Ticks are 100 ns counted from the start of year 1,
    // so the 15.25 s in the third row make up its last 152'500'000 ticks. Days of the week count
    // from Sunday as 0. The rows include both ends of the calendar and 29 February of 2000, a
    // century year that is a leap year.
    struct Row {
        int y, mo, d, h, mi, s, ms;
        std::int64_t ticks;
        int dayOfWeek;
    } rows[] = {
        {1, 1, 1, 0, 0, 0, 0, 0, 1},
        {1970, 1, 1, 0, 0, 0, 0, DateTime::UnixEpochTicks, 4},
        {2000, 2, 29, 12, 30, 15, 250, 630'874'242'152'500'000, 2},
        {2024, 12, 31, 23, 59, 59, 999, 638'712'863'999'990'000, 2},
        {9999, 12, 31, 23, 59, 59, 999, 3'155'378'975'999'990'000, 5},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(DateTime::FromCalendar(r.y, r.mo, r.d, r.h, r.mi, r.s, r.ms), r.ticks) << r.y;
        CalendarTime c = DateTime::ToCalendar(r.ticks);
        EXPECT_EQ((std::vector<int>{c.year, c.month, c.day, c.hour, c.minute, c.second, c.millisecond,
                                    c.dayOfWeek}),
                  (std::vector<int>{r.y, r.mo, r.d, r.h, r.mi, r.s, r.ms, r.dayOfWeek}))
            << r.y;
    }
    EXPECT_EQ(DateTime::ToCalendar(-5).year, 1) << "out of range clamps";
}

TEST_F(DeviceTest, AnInjectedClockGivesLocalTimeAndMoves) {
    // The time given is local: 23:30 at two hours ahead is 21:30 UTC.
    ManualClock clock(2024, 3, 10, 23, 30, 0, /*offsetHours=*/2);
    Device::SetClock(&clock);
    DateTime now = Device::Now();
    EXPECT_EQ(now.Local().hour, 23);
    EXPECT_EQ(now.Utc().hour, 21);
    EXPECT_EQ(Device::UtcOffsetAt(now.utcTicks), 2 * 3600 * DateTime::TicksPerSecond);
    // 25 hours from 23:30 on the 10th cross two midnights and end at 00:30 on the 12th.
    clock.AdvanceHours(25);
    CalendarTime later = Device::Now().Local();
    EXPECT_EQ((std::vector<int>{later.month, later.day, later.hour, later.minute}),
              (std::vector<int>{3, 12, 0, 30}));

    Device::SetClock(nullptr);
    SystemClock system;
    // The declarations are evaluated left to right, so the direct reading comes first and the one
    // through Device cannot be earlier unless the system clock is set back. The minute allowed
    // below leaves room for a slow machine.
    std::int64_t a = system.Now().utcTicks, b = Device::Now().utcTicks;
    EXPECT_GE(b, a);
    EXPECT_LT(b - a, 60 * DateTime::TicksPerSecond);
    EXPECT_GE(Device::Now().Utc().year, 2024);
}

TEST(RandomTest, SeededDrawsRepeatAndStayInRange) {
    Random::Seed(1234);
    std::vector<int> first;
    for (int i = 0; i < 50; ++i) first.push_back(Random::Range(0, 10));
    Random::Seed(1234);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(Random::Range(0, 10), first[size_t(i)]);

    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        // Whole-number ranges leave out the upper bound, so -3 to 4 has seven values; 2000 draws
        // make missing one practically impossible. Ranges of floats may return their upper bound.
        int v = Random::Range(-3, 4);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 4);
        seen.insert(v);
        float f = Random::Range(-0.5f, 0.5f);
        ASSERT_GE(f, -0.5f);
        ASSERT_LE(f, 0.5f);
        Vector3 p = Random::InsideUnitSphere();
        // Compares the squared length, which is at most 1 exactly when the length is.
        ASSERT_LE(glm::dot(p, p), 1.f);
    }
    EXPECT_EQ(seen.size(), 7u) << "every value of the range comes up";
    EXPECT_EQ(Random::Range(5, 5), 5) << "an empty range gives its minimum";
    // A reversed range also gives its first argument.
    EXPECT_EQ(Random::Range(5, 2), 5);
    // The width of this range does not fit in an int, so working it out as one would overflow.
    int wide = Random::Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    EXPECT_LT(wide, std::numeric_limits<int>::max());
}

}  // namespace

namespace {

// The opener's own message and Device's warning are both expected, since a valid address can still
// fail when the helper does not start.
TEST(SystemUrlOpenerTest, AMissingHelperIsReportedAndThePresentOneRuns) {
    eng::LogCapture log;
    eng::SystemUrlOpener missing("supplyrun-no-such-opener");
    eng::Device::SetUrlOpener(&missing);
    EXPECT_FALSE(eng::Device::OpenURL("https://example.com/privacy"));
    EXPECT_TRUE(log.Contains("cannot start supplyrun-no-such-opener"));
    EXPECT_TRUE(log.Contains("device: could not open https://example.com/privacy")) << "the caller's warning";

    // "true" stands for a helper that starts: the address is its argument, no shell between.
    eng::SystemUrlOpener present("true");
    eng::Device::SetUrlOpener(&present);
    EXPECT_TRUE(eng::Device::OpenURL("https://example.com/a?b=1&c=$(id)"));
    // There is no fixture here to reset Device, and both openers are locals, so the pointer must
    // be cleared before they go out of scope.
    eng::Device::SetUrlOpener(nullptr);
}

}  // namespace
