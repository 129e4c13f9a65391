// Immediate-mode drawing: commands with absolute rectangles and clipping by groups.
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/ui/GUI.h"

using namespace eng;

namespace {

// The loading screen's bar: background whole, filling clipped to the progress.
class ProgressBar : public Behaviour {
  public:
    float progress = 0.5f;
    Rect bar{480, 506.25f, 960, 67.5f};
    void OnGUI() override {
        GUI::DrawTexture(bar, "emptyProgressBar");
        GUI::BeginGroup({bar.x, bar.y, bar.width * progress, bar.height});
        GUI::DrawTexture({0, 0, bar.width, bar.height}, "fullProgressBar");
        GUI::EndGroup();
    }
};

}  // namespace

TEST(GuiTest, GroupsOffsetAndClipWhatIsDrawnInThem) {
    Engine e;
    Device::SetScreenSize(1920, 1080);
    e.CreateObject("loading")->AddComponent<ProgressBar>();
    e.Frame(0.02f);
    e.Gui();
    const auto& cmds = GUI::Commands();
    ASSERT_EQ(cmds.size(), 2u);
    EXPECT_EQ(cmds[0].texture, "emptyProgressBar");
    EXPECT_EQ(cmds[0].rect, (Rect{480, 506.25f, 960, 67.5f}));
    EXPECT_EQ(cmds[0].clip, (Rect{0, 0, 1920, 1080}));
    EXPECT_EQ(cmds[1].texture, "fullProgressBar");
    EXPECT_EQ(cmds[1].rect, (Rect{480, 506.25f, 960, 67.5f}));  // whole texture, from the group origin
    EXPECT_EQ(cmds[1].clip, (Rect{480, 506.25f, 480, 67.5f}));  // only its left half shows

    e.Frame(0.02f);  // each frame starts a fresh list
    EXPECT_TRUE(GUI::Commands().empty());
    Device::SetScreenSize(960, 640);
}

TEST(GuiTest, NestedGroupsComposeAndAStrayEndGroupIsIgnored) {
    Engine e;
    GUI::BeginGroup({100, 100, 200, 200});
    GUI::BeginGroup({150, 50, 200, 100});  // sticks out of the outer group on the right
    GUI::DrawTexture({10, 10, 20, 20}, "dot");
    GUI::EndGroup();
    GUI::EndGroup();
    LogCapture log;
    GUI::EndGroup();
    EXPECT_TRUE(log.Contains("EndGroup"));
    ASSERT_EQ(GUI::Commands().size(), 1u);
    EXPECT_EQ(GUI::Commands()[0].rect, (Rect{260, 160, 20, 20}));
    EXPECT_EQ(GUI::Commands()[0].clip, (Rect{250, 150, 50, 100}));
}
