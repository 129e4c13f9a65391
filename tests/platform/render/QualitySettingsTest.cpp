/*
 * Checks how a chosen quality level takes effect and how bad level numbers are handled. The level
 * asked for and the settings in effect are separate: expensive settings can lag behind until they
 * are applied. This state is static, so the fixture resets it before and after each test.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/render/QualitySettings.h"

using namespace eng;

namespace {

struct QualityTest : ::testing::Test {
    void SetUp() override { QualitySettings::ResetToDefault(); }
    void TearDown() override { QualitySettings::ResetToDefault(); }
};

TEST_F(QualityTest, CheapChangesApplyAtOnceExpensiveOnesWhenAllowed) {
    int top = int(QualitySettings::Levels().size()) - 1;
    int start = QualitySettings::DefaultLevel();
    // If both were the same level, the checks below couldn't tell applied settings from held-back
    // ones.
    ASSERT_NE(start, top);
    // With false, shadows switch at once, but shadow resolution and anti-aliasing stay at the
    // starting level until ApplyExpensiveChanges.
    QualitySettings::SetQualityLevel(top, false);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), top);
    QualityLevel q = QualitySettings::InEffect();
    EXPECT_EQ(q.shadows, QualitySettings::Levels()[size_t(top)].shadows);
    EXPECT_EQ(q.shadowResolution, QualitySettings::Levels()[size_t(start)].shadowResolution);
    EXPECT_EQ(q.antiAliasing, QualitySettings::Levels()[size_t(start)].antiAliasing);
    QualitySettings::ApplyExpensiveChanges();
    EXPECT_EQ(QualitySettings::InEffect().antiAliasing, QualitySettings::Levels()[size_t(top)].antiAliasing);
    QualitySettings::SetQualityLevel(0, true);
    EXPECT_FALSE(QualitySettings::InEffect().shadows);
    EXPECT_EQ(QualitySettings::InEffect().antiAliasing, QualitySettings::Levels()[0].antiAliasing);
}

TEST_F(QualityTest, OutOfRangeLevelsClampWithALogLine) {
    LogCapture log;
    QualitySettings::SetQualityLevel(99);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), int(QualitySettings::Levels().size()) - 1);
    QualitySettings::SetQualityLevel(-3);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    EXPECT_TRUE(log.Contains("no quality level 99"));
    // One name for each level, so an index is good for both lists.
    EXPECT_EQ(QualitySettings::Names().size(), QualitySettings::Levels().size());
}

}  // namespace
