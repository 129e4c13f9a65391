// A Mask cuts its children to its rectangle: the draw list carries the clip (nested masks
// intersect) and a pointer outside it passes through to what lies below.
#include "platform/ui/Mask.h"

#include <gtest/gtest.h>

#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiTestScene.h"

namespace {

const eng::UiDrawItem* ItemOf(const std::vector<eng::UiDrawItem>& items, const eng::Graphic* g) {
    for (const auto& item : items)
        if (item.graphic == g) return &item;
    return nullptr;
}

}  // namespace

TEST(MaskTest, ChildrenAreCutToTheMaskedRectangleForDrawingAndPointers) {
    eng::Engine e;
    eng::Canvas* canvas = uitest::MakeCanvas(e);
    eng::Image* below = uitest::MakeImage(e, canvas->transform(), "Below", {480, 320}, {600, 200});
    eng::Image* strip =
        uitest::MakeImage(e, canvas->transform(), "Strip", {480, 320}, {200, 40});  // 380..580
    auto* mask = strip->gameObject().AddComponent<eng::Mask>();
    // Centred on the strip and wider than it: 330..630 on screen.
    eng::Image* tip = uitest::MakeImage(e, strip->transform(), "Tip", {100, 620}, {300, 40});
    // A nested mask on the right half of the tip, and a child of it: cut to both.
    eng::Image* inner = uitest::MakeImage(e, tip->transform(), "Inner", {225, 620}, {150, 40});  // 480..630
    inner->gameObject().AddComponent<eng::Mask>();
    eng::Image* deep = uitest::MakeImage(e, inner->transform(), "Deep", {75, 620}, {400, 40});
    e.Frame(1.f / 60);

    auto items = eng::UiDrawList::Collect(e);
    ASSERT_TRUE(ItemOf(items, strip) && ItemOf(items, tip) && ItemOf(items, deep));
    EXPECT_FALSE(ItemOf(items, strip)->clipped) << "the mask's own graphic draws whole";
    const eng::UiDrawItem& t = *ItemOf(items, tip);
    ASSERT_TRUE(t.clipped);
    EXPECT_NEAR(t.clip.x, 380, 0.5f);
    EXPECT_NEAR(t.clip.width, 200, 0.5f);
    const eng::UiDrawItem& d = *ItemOf(items, deep);
    ASSERT_TRUE(d.clipped);
    EXPECT_NEAR(d.clip.x, 480, 0.5f);
    EXPECT_NEAR(d.clip.width, 100, 0.5f) << "480..580: the inner mask within the outer";

    EXPECT_EQ(eng::UiDrawList::Raycast(e, {450, 320}), tip);
    EXPECT_EQ(eng::UiDrawList::Raycast(e, {350, 320}), below) << "the tip's cut-off part takes nothing";
    EXPECT_EQ(eng::UiDrawList::Raycast(e, {560, 320}), deep);

    mask->SetEnabled(false);
    items = eng::UiDrawList::Collect(e);
    EXPECT_FALSE(ItemOf(items, tip)->clipped);
    EXPECT_EQ(eng::UiDrawList::Raycast(e, {350, 320}), tip);
}
