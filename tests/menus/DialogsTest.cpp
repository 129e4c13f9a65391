// The menu's small dialogs: the star rating, the about links.
#include "MenuFixture.h"
#include "menus/dialogs/handleRateUs.h"
#include "platform/animation/Animator.h"

namespace {

class DialogsTest : public MenuFixture {
  protected:
    // EXPECT_TRUE is used here because the ASSERT macros return without a value, which a helper
    // returning a reference cannot do. A failed press is therefore recorded and the helper carries
    // on to the lookup.
    handleRateUs& Rate() {
        LoadMenu();
        EXPECT_TRUE(Click("RateDialogueActive"));
        return *e.FindObjectOfType<handleRateUs>();
    }
    // Each comparison adds 0 or 1, so the sum is the number of stars showing the yellow sprite.
    // The count means something only while the white and yellow sprites differ, which the first
    // test asserts before relying on it.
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
    // Confirming is not offered until a star has been chosen.
    EXPECT_FALSE(Up(r.RateUsButton));
    ASSERT_TRUE(Click("StarClicked", 5));
    EXPECT_EQ(Lit(r), 5);
    EXPECT_TRUE(Up(r.RateUsButton));
    // Going down from five to two must also put stars three to five back to white; code that only
    // lights stars would still count 5 here.
    ASSERT_TRUE(Click("StarClicked", 2));
    EXPECT_EQ(Lit(r), 2);
    r.StarClicked(9);  // no such rating: refused
    EXPECT_EQ(r.starNumber, 2);
    r.RateNow();
    // A low rating ends in the thanks note alone, with no address opened.
    EXPECT_TRUE(eng::Device::OpenedUrls().empty());
    EXPECT_TRUE(Up(r.ThanksNote));
    ASSERT_TRUE(Click("DismisThanksNote"));
    // The dismissal hides the object that carries the component, so r can still be read
    // afterwards.
    EXPECT_FALSE(r.gameObject().ActiveSelf());
}

// The dialog's question brings in the logo and its three answers one after another.
TEST_F(DialogsTest, TheRateDialogBringsInItsLogoAndItsThreeAnswers) {
    Rate();
    // The four pieces enter one after another, so the wait has to cover the last of them, not just
    // the first.
    Run(1.5);
    for (const char* name : {"RateLogo", "RateButton", "NotnowButton", "FeedBackButton"}) {
        eng::GameObject* g = eng::GameObject::Find(name);
        ASSERT_NE(g, nullptr) << name;
        auto* a = g->GetComponent<eng::Animator>();
        ASSERT_NE(a, nullptr) << name;
        // The flag shows that the entry was started; the scale near 1 below shows that it also ran
        // to its end.
        EXPECT_TRUE(a->GetBool("start")) << name;
        EXPECT_NEAR(g->transform().LocalScale().x, 1, 0.01) << name << " in view";
    }
    ASSERT_TRUE(Click("RatebuttonClicked"));  // the like: straight to the store
    EXPECT_EQ(eng::Prefs::GetInt("AlreadyRated"), 1);
    ASSERT_EQ(eng::Device::OpenedUrls().size(), 1u);
    ASSERT_TRUE(Click("neverButtonClicked"));
    EXPECT_FALSE(Up(mm().RateDialog));
}

// The counterpart of the two-star case above: two stars open nothing, four open exactly one page.
// Neither test confirms a rating of three or five.
TEST_F(DialogsTest, FourStarsOpenTheGamesStorePage) {
    handleRateUs& r = Rate();
    r.StarClicked(4);
    r.RateNow();
    ASSERT_EQ(eng::Device::OpenedUrls().size(), 1u);
    // Only the path and the application's own identifier are compared, so whatever stands before
    // the path may differ.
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
    // This is a copy, so the sorting below leaves the device's own record of opened addresses in
    // its order.
    auto urls = eng::Device::OpenedUrls();
    ASSERT_EQ(urls.size(), 9u);
    // std::unique drops only equal neighbours, so the list must be sorted first. It then returns
    // the end exactly when no two of the nine addresses are the same.
    std::sort(urls.begin(), urls.end());
    EXPECT_EQ(std::unique(urls.begin(), urls.end()), urls.end());
    ASSERT_TRUE(Click("crossButtonClicked"));
}

}  // namespace

#include "menus/main_menu/CrossPromoCards.h"
#include "menus/main_menu/ImagesSwiper.h"

namespace {

class CrossPromoTest : public MenuFixture {};

TEST_F(CrossPromoTest, TheDrawChoosesTheSetAndTheCardsPictureChoosesTheGame) {
    LoadMenu();
    auto& cards = *e.FindObjectOfType<CrossPromoCards>();
    ASSERT_EQ(cards.CardImages.size(), 3u);
    struct Case {
        int draw;
        const std::vector<std::string>* set;
    } cases[] = {{3, &cards.CardSourceImage1}, {4, &cards.CardSourceImage2}, {7, &cards.CardSourceImage3}};
    // Draws 3 and 4 sit on either side of the border between the first and second set; 7 falls in
    // the third. The expected pictures are read from the component's own lists, so changing a
    // list's contents does not break the test.
    for (const Case& c : cases) {
        cards.ApplyDraw(c.draw);
        for (size_t i = 0; i < 3; ++i) EXPECT_EQ(cards.CardImages[i]->sprite, (*c.set)[i]) << c.draw;
    }
    // Set 2 puts game "2" first: the event follows the picture, not the place.
    cards.ApplyDraw(4);
    // The press below is checked by this game's event, so the test stops here if the second set no
    // longer begins with game 2.
    ASSERT_EQ(CrossPromoCards::GameOf(cards.CardImages[0]->sprite), "2");
    ASSERT_TRUE(Click("CrosPromoSpecificButton"));  // the first card
    auto ev = Events();
    EXPECT_NE(std::find(ev.begin(), ev.end(), "IconAdClicked_Pellomar"), ev.end());
    ASSERT_EQ(eng::Device::OpenedUrls().size(), 1u);
    // A picture that names no game does nothing.
    cards.CardImages[0]->sprite = "menu_star";
    cards.CrosPromoSpecificButton(&cards.CardImages[0]->gameObject());
    // The count is still the one address from the press before.
    EXPECT_EQ(eng::Device::OpenedUrls().size(), 1u);
    // A set shorter than the row leaves the extra cards as they were.
    cards.CardSourceImage3 = {"promo_1"};
    // Draw 9 also takes the third set, now cut to one picture. Card 0 gets it, while card 1 keeps
    // the second picture of set 2 from draw 4.
    cards.ApplyDraw(9);
    EXPECT_EQ(cards.CardImages[0]->sprite, "promo_1");
    EXPECT_EQ(cards.CardImages[1]->sprite, cards.CardSourceImage2[1]);
}

TEST_F(CrossPromoTest, TheSlideshowAlwaysShowsExactlyOneSlide) {
    LoadMenu();
    auto& show = *e.FindObjectOfType<ImagesSwiper>();
    ASSERT_EQ(show.Images.size(), 3u);
    // 100 frames of 0.05 s make five seconds. Counting after every frame catches a change of
    // slides that shows none or two for a single frame.
    for (int i = 0; i < 100; ++i) {
        e.Frame(0.05f);
        int shown = 0;
        for (auto& s : show.Images) shown += s->ActiveSelf();
        ASSERT_EQ(shown, 1) << "frame " << i;
    }
}

}  // namespace
