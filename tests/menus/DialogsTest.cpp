// The menu's small dialogs: the star rating, the about links.
#include "MenuFixture.h"
#include "menus/handleRateUs.h"

namespace {

class DialogsTest : public MenuFixture {
  protected:
    handleRateUs& Rate() {
        LoadMenu();
        EXPECT_TRUE(Click("RateDialogueActive"));
        return *e.FindObjectOfType<handleRateUs>();
    }
    static int Lit(const handleRateUs& r) {
        int n = 0;
        for (auto& s : r.Stars) n += s->GetComponent<eng::Image>()->sprite == r.YellowStar;
        return n;
    }
};

TEST_F(DialogsTest, FiveStarsThenTwoLightsTwoAndConfirmingOpensNothing) {
    handleRateUs& r = Rate();
    ASSERT_EQ(r.Stars.size(), 5u);
    ASSERT_NE(r.whiteStar, r.YellowStar);
    EXPECT_FALSE(Up(r.RateUsButton));
    ASSERT_TRUE(Click("StarClicked", 5));
    EXPECT_EQ(Lit(r), 5);
    EXPECT_TRUE(Up(r.RateUsButton));
    ASSERT_TRUE(Click("StarClicked", 2));
    EXPECT_EQ(Lit(r), 2);
    r.StarClicked(9);  // no such rating: refused
    EXPECT_EQ(r.starNumber, 2);
    r.RateNow();
    EXPECT_TRUE(eng::Device::OpenedUrls().empty());
    EXPECT_TRUE(Up(r.ThanksNote));
    ASSERT_TRUE(Click("DismisThanksNote"));
    EXPECT_FALSE(r.gameObject().ActiveSelf());
}

TEST_F(DialogsTest, FourStarsOpenTheGamesStorePage) {
    handleRateUs& r = Rate();
    r.StarClicked(4);
    r.RateNow();
    ASSERT_EQ(eng::Device::OpenedUrls().size(), 1u);
    EXPECT_NE(
        eng::Device::OpenedUrls()[0].find("/store/apps/details?id=" + eng::Device::ApplicationIdentifier()),
        std::string::npos);
}

TEST_F(DialogsTest, EveryAboutLinkOpensAnAddressOfItsOwn) {
    LoadMenu();
    ASSERT_TRUE(Click("aboutUsButtonClicked"));
    const char* ops[] = {"facebookButtonClicked", "twitterButtonClicked", "gPlusButtonClicked",
                         "youtubeButtonClicked",  "moreButtonClicked",    "game1Clicked",
                         "game2Clicked",          "game3Clicked",         "game4Clicked"};
    for (const char* op : ops) EXPECT_TRUE(Click(op)) << op;
    auto urls = eng::Device::OpenedUrls();
    ASSERT_EQ(urls.size(), 9u);
    std::sort(urls.begin(), urls.end());
    EXPECT_EQ(std::unique(urls.begin(), urls.end()), urls.end());
    ASSERT_TRUE(Click("crossButtonClicked"));
}

}  // namespace
