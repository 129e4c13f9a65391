/*
 * Checks that design events are dropped until analytics is marked ready, and afterwards go to the
 * service's sent list and its events file with spaces turned into underscores. Readiness is a
 * static flag, normally set from the service's dependency check, which answers on a worker thread.
 * The service is a single shared instance, so the fixture clears its state before each test and
 * the flag after it. Results of a check may be read only after WaitForChecks.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/Log.h"
#include "platform/packages/analytics/AnalyticsService.h"
#include "services/CustomAnalytics.h"

namespace {

// Gives each test an empty sent list and leaves the ready flag off, since both outlive the test
// object.
struct AnalyticsFixture : ::testing::Test {
    void SetUp() override {
        eng::AnalyticsService::Instance().SetEventsFile("");
        eng::AnalyticsService::Instance().ClearSent();
    }
    void TearDown() override { CustomAnalytics::analyticsReady = false; }
};

TEST_F(AnalyticsFixture, DroppedUntilReadyThenSentWithSpacesReplaced) {
    eng::LogCapture log;
    // An early event is lost, not queued: it is missing from the list compared below, after
    // readiness is set.
    CustomAnalytics::logDesignEvent("User_Started_LevelNo_1");
    EXPECT_TRUE(eng::AnalyticsService::Instance().SentEvents().empty());
    EXPECT_TRUE(log.Contains("cannot be used"));

    CustomAnalytics::analyticsReady = true;
    CustomAnalytics::logDesignEvent("RewardedVideo_To_Revive ");
    // Each space gets its own underscore, so two in a row give two. A trailing space is replaced
    // as well, not trimmed.
    CustomAnalytics::logDesignEvent("a b  c");
    // The same event sent twice must appear twice, as repeats are not merged.
    CustomAnalytics::logDesignEvent("Pause_Button_Clicked");
    CustomAnalytics::logDesignEvent("Pause_Button_Clicked");
    EXPECT_EQ(eng::AnalyticsService::Instance().SentEvents(),
              (std::vector<std::string>{"RewardedVideo_To_Revive_", "a_b__c", "Pause_Button_Clicked",
                                        "Pause_Button_Clicked"}));
    EXPECT_TRUE(log.Contains("Analytics: RewardedVideo_To_Revive_"));
}

TEST_F(AnalyticsFixture, DependencyCheckAnswersOnAWorkerAndEventsReachTheFile) {
    std::string path = ::testing::TempDir() + "/sr-analytics/events.log";
    // Only the first line is read below, so a file left by an earlier run would give the wrong
    // answer.
    std::remove(path.c_str());
    auto& service = eng::AnalyticsService::Instance();
    service.SetEventsFile(path);
    // The counter is atomic because the callback raises it on the worker thread while the test
    // owns it.
    std::atomic<int> answers{0};
    // The callback refers to local variables, so the test must wait for the check before it leaves
    // their scope.
    service.CheckAndFixDependencies([&](eng::DependencyStatus s) {
        if (s == eng::DependencyStatus::Available) CustomAnalytics::analyticsReady = true;
        ++answers;
    });
    service.WaitForChecks();
    ASSERT_EQ(answers.load(), 1);
    CustomAnalytics::logDesignEvent("User_Completed_LevelNo_1");
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    // The search covers part of the line only, because other text stands before the first tab.
    EXPECT_NE(line.find("\tdesign\tUser_Completed_LevelNo_1"), std::string::npos) << line;

    // No directory can be created under /proc, so this path makes the check fail on a normal
    // system.
    service.SetEventsFile("/proc/no-such-dir/events.log");
    // Starting from the opposite value means that a callback that never runs also fails the test.
    eng::DependencyStatus status = eng::DependencyStatus::Available;
    service.CheckAndFixDependencies([&](eng::DependencyStatus s) { status = s; });
    service.WaitForChecks();
    EXPECT_EQ(status, eng::DependencyStatus::UnavailableOther);
    service.SetEventsFile("");
}

}  // namespace
