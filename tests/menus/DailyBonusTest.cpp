// The daily bonus of the main menu: which card is offered after how long, what a claim pays
// and stores, the count-down, and stored values that cannot be read.
#include "MenuFixture.h"
#include "menus/bonus/DailyBonus.h"
#include "menus/bonus/TimeManagement.h"
#include "platform/device/ManualClock.h"

namespace {

using eng::Prefs;

class DailyBonusTest : public MenuFixture {
  protected:
    void SetUp() override {
        MenuFixture::SetUp();
        eng::Device::SetClock(&clock);
    }
    void TearDown() override {
        eng::Device::SetClock(nullptr);
        MenuFixture::TearDown();
    }
    // A claim of card `index` `hours` ago, as the stored values stand after it.
    void ClaimedHoursAgo(int index, double hours) {
        eng::ManualClock then = clock;
        then.AdvanceHours(-hours);
        Prefs::SetString("DAILY_BONUS_LAST_TIME_", TimeManagement::Encode(then.Now()));
        Prefs::SetInt("DAILY_BONUS_NUMBER_", index + 1);
        Prefs::SetInt("DAILY_BONUS_DONT_SHOW_AGAIN", 0);
    }
    // Loads the menu and waits out the one-second delay.
    DailyBonus& Open() {
        LoadMenu();
        Run(1.1);
        return *e.FindObjectOfType<DailyBonus>(true);
    }
    static int Offered(const DailyBonus& d) {
        int offered = -1;
        for (size_t k = 0; k < d.dailyBonuses.size(); ++k)
            if (d.dailyBonuses[k].bonusButton->GetComponent<eng::Button>()->interactable) offered = int(k);
        return offered;
    }
    eng::ManualClock clock{2026, 3, 10, 12, 0, 0, 2.0};
};

TEST_F(DailyBonusTest, AFirstStartOffersCardZeroWithTheOthersDimmed) {
    DailyBonus& d = Open();
    ASSERT_GE(d.dailyBonuses.size(), 3u);
    EXPECT_TRUE(Up(d.dailyBonusUIObject));
    EXPECT_EQ(Offered(d), 0);
    for (size_t k = 1; k < d.dailyBonuses.size(); ++k)
        EXPECT_FLOAT_EQ(d.dailyBonuses[k].bonusButton->GetComponent<eng::Image>()->color.a, 0.67f);
    EXPECT_EQ(TextOf(d.remainingDaysText[0]), std::to_string(d.dailyBonuses.size() - 1));
}

TEST_F(DailyBonusTest, TheStatesAfterAClaim) {
    struct Case {
        double hours;
        int claimed;
        bool panel;
        int offered;
    } cases[] = {{23, 2, false, -1}, {25, 2, true, 3}, {49, 2, true, 0}, {-30, 2, false, -1}};
    for (const Case& c : cases) {
        ClaimedHoursAgo(c.claimed, c.hours);
        if (TimeManagement::instance) TimeManagement::instance->GetTheTimeDifference();  // a new start
        DailyBonus& d = Open();
        Run(1.1);  // a broken series starts again, after its own one-second wait
        EXPECT_EQ(Up(d.dailyBonusUIObject), c.panel) << c.hours;
        EXPECT_EQ(Offered(d), c.offered) << c.hours;
        if (c.offered >= 0) {  // the cards before the offered one look collected; the hint names it
            for (size_t k = 0; k < d.dailyBonuses.size(); ++k)
                EXPECT_EQ(
                    d.dailyBonuses[k].bonusButton->transform().Find("Claimed")->gameObject().ActiveSelf(),
                    int(k) < c.offered)
                    << c.hours << " card " << k;
            EXPECT_NE(TextOf(d.tapHint).find("TAP THE GLOWING CARD"), std::string::npos);
        }
        if (c.hours >= 48) {
            EXPECT_EQ(Prefs::GetInt("DAILY_BONUS_NUMBER_"), 0);
        }
    }
}

TEST_F(DailyBonusTest, TwentyThreeHoursAfterAClaimTheNextCardCountsDownTheLastHour) {
    ClaimedHoursAgo(2, 23);
    Open();
    auto& timers = mm().remainingTimeText;
    ASSERT_GE(timers.size(), 3u);
    EXPECT_TRUE(timers[2]->transform().Parent()->gameObject().ActiveSelf()) << "card 3's timer";
    EXPECT_FALSE(timers[0]->transform().Parent()->gameObject().ActiveSelf());
    EXPECT_EQ(TextOf(timers[2]), "01:00:00");
    clock.AdvanceSeconds(5);
    Run(1.05);
    EXPECT_EQ(TextOf(timers[2]), "00:59:55");
    // Past the due moment the count-down rests at zero, never below.
    clock.AdvanceHours(2);
    Run(1.05);
    EXPECT_EQ(TextOf(timers[2]), "00:00:00");
}

TEST_F(DailyBonusTest, ClaimingPaysTheCardAndStoresTheMomentInItsFormat) {
    Prefs::SetInt("XP", 1200);
    DailyBonus& d = Open();
    ASSERT_EQ(d.dailyBonuses[0].bonusType, BonusType::Coins);
    const int amount = d.dailyBonuses[0].integer;
    ASSERT_TRUE(Click("GiveBonus", 0));
    EXPECT_EQ(Prefs::GetInt("XP"), 1200 + amount);
    EXPECT_EQ(TextOf(mm().AllXpText[0]), eng::Format::N0(std::int64_t(1200 + amount)));
    EXPECT_EQ(Prefs::GetInt("DAILY_BONUS_NUMBER_"), 1);
    EXPECT_EQ(Prefs::GetInt("DAILY_BONUS_DONT_SHOW_AGAIN"), 0);
    EXPECT_FALSE(Up(d.dailyBonusUIObject));
    // Bit 63 marks local time, bits 0..61 hold the UTC ticks.
    const std::string stored = Prefs::GetString("DAILY_BONUS_LAST_TIME_");
    const std::int64_t v = std::stoll(stored);
    EXPECT_LT(v, 0);
    EXPECT_EQ(std::uint64_t(v) & ((std::uint64_t(1) << 62) - 1), std::uint64_t(clock.Now().utcTicks));
    // A second claim of the same card, or of a card not on offer, gives nothing.
    d.GiveBonus(0);
    d.GiveBonus(1);
    d.GiveBonus(99);
    EXPECT_EQ(Prefs::GetInt("XP"), 1200 + amount);
    EXPECT_EQ(Prefs::GetInt("DAILY_BONUS_NUMBER_"), 1);
}

TEST_F(DailyBonusTest, AVehicleCardUnlocksItsVehicleAndTheLastCardEndsTheSeries) {
    DailyBonus* d = &Open();
    int vehicleCard = -1;
    for (size_t k = 0; k < d->dailyBonuses.size(); ++k)
        if (d->dailyBonuses[k].bonusType == BonusType::CarUnlock) vehicleCard = int(k);
    ASSERT_GE(vehicleCard, 1);
    ClaimedHoursAgo(vehicleCard - 1, 25);
    TimeManagement::instance->GetTheTimeDifference();
    d = &Open();
    ASSERT_EQ(Offered(*d), vehicleCard);
    d->GiveBonus(vehicleCard);
    EXPECT_EQ(Prefs::GetInt("Bus" + std::to_string(d->dailyBonuses[size_t(vehicleCard)].integer)), 1);

    const int last = int(d->dailyBonuses.size()) - 1;
    ClaimedHoursAgo(last - 1, 25);
    TimeManagement::instance->GetTheTimeDifference();
    d = &Open();
    ASSERT_EQ(Offered(*d), last);
    d->GiveBonus(last);
    EXPECT_FALSE(Prefs::HasKey("DAILY_BONUS_LAST_TIME_"));
    clock.AdvanceHours(100);
    TimeManagement::instance->GetTheTimeDifference();
    d = &Open();
    EXPECT_FALSE(Up(d->dailyBonusUIObject)) << "the series is over";
}

TEST_F(DailyBonusTest, ReturningToTheMenuWithoutAMeasurementOffersNothingNew) {
    ClaimedHoursAgo(1, 2);
    DailyBonus* d = &Open();
    EXPECT_FALSE(Up(d->dailyBonusUIObject));
    clock.AdvanceHours(25);
    d = &Open();  // the clock object lives on and has not measured again
    EXPECT_FALSE(Up(d->dailyBonusUIObject));
}

TEST_F(DailyBonusTest, UnreadableStoredValuesFallBackSafely) {
    // A last time that is no number counts as none: the series offers card 0.
    Prefs::SetString("DAILY_BONUS_LAST_TIME_", "yesterday");
    Prefs::SetInt("DAILY_BONUS_NUMBER_", 4);
    DailyBonus& d = Open();
    EXPECT_EQ(Offered(d), 0);
    // A stored card number past the last card is offered as the last card.
    ClaimedHoursAgo(40, 25);
    TimeManagement::instance->GetTheTimeDifference();
    DailyBonus& again = Open();
    EXPECT_EQ(Offered(again), int(again.dailyBonuses.size()) - 1);
}

}  // namespace
