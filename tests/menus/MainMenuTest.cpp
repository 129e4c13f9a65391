// The main menu scene: its start, the settings, the two videos, the lock icons, the back key
// and the way into the garage.
#include "MenuFixture.h"
#include "platform/audio/AudioSource.h"

namespace {

using eng::Prefs;

// Checks the main menu scene from its start to its exits: sound and music, quality, rewarded
// videos, locks, back key, garage and links. Tests store values before LoadMenu because the menu
// takes them over when it starts, and then press buttons and compare Prefs, texts and visible
// objects. The sound flags in PlayerPrefTags and the video flag in GameConstant are static, so
// they outlast a reload of the menu.
class MainMenuTest : public MenuFixture {};

int LocksShown(const MainMenuScript& m) {
    int n = 0;
    // An empty entry counts as no lock instead of being dereferenced. The bool result adds 0 or 1.
    for (auto& l : m.Locks) n += l && l->ActiveSelf();
    return n;
}

TEST_F(MainMenuTest, AFirstStartPlaysTheTrackShowsZeroCashAndOpensLevelOneOnly) {
    LoadMenu();
    EXPECT_TRUE(PlayerPrefTags::isSoundOn && PlayerPrefTags::isMusicOn);
    ASSERT_TRUE(mm().MMSound);
    EXPECT_TRUE(mm().MMSound->IsPlaying());
    EXPECT_TRUE(On(mm().soundOn) && !On(mm().soundOff) && On(mm().musicOn) && !On(mm().musicOff));
    ASSERT_EQ(mm().AllXpText.size(), 3u);
    for (auto& t : mm().AllXpText) EXPECT_EQ(TextOf(t), "0");
    ASSERT_EQ(mm().Locks.size(), 10u);
    EXPECT_FALSE(mm().Locks[0]->ActiveSelf());
    // Ten locks with the first one hidden, because level n has its lock at index n - 1.
    EXPECT_EQ(LocksShown(mm()), 9);
    EXPECT_TRUE(Up(mm().MainMenuScreen));
    EXPECT_FALSE(Up(mm().LSSScreen));
}

TEST_F(MainMenuTest, StoredSoundAndMusicOffSilenceTrackAndClicksButClickSoundStillClicks) {
    Prefs::SetInt("Sound", 0);
    Prefs::SetInt("Music", 0);
    LoadMenu();
    EXPECT_FALSE(mm().MMSound->IsPlaying());
    EXPECT_TRUE(!On(mm().soundOn) && On(mm().soundOff) && !On(mm().musicOn) && On(mm().musicOff));
    ASSERT_TRUE(Click("PlayButtonClicked"));
    // The play button respects the stored sound setting and stays silent, whereas ClickSound
    // called directly plays regardless, so the count goes from 0 to 1.
    EXPECT_EQ(sounds().PlayCount("click"), 0);
    mm().ClickSound();
    EXPECT_EQ(sounds().PlayCount("click"), 1);
}

TEST_F(MainMenuTest, TogglesFlipStoreAndStartOrStopTheTrack) {
    LoadMenu();
    ASSERT_TRUE(Click("SettingButtonClicked"));
    EXPECT_TRUE(Up(mm().SettingDialogue));
    ASSERT_TRUE(Click("SoundFunction"));
    EXPECT_EQ(Prefs::GetInt("Sound"), 0);
    // The sound switch also stops the music track, although "Music" itself is still on.
    EXPECT_FALSE(mm().MMSound->IsPlaying());
    EXPECT_TRUE(Up(mm().soundOff));
    ASSERT_TRUE(Click("SoundFunction"));  // now the off button
    EXPECT_EQ(Prefs::GetInt("Sound"), 1);
    EXPECT_TRUE(mm().MMSound->IsPlaying());
    ASSERT_TRUE(Click("musicFunction"));
    EXPECT_EQ(Prefs::GetInt("Music"), 0);
    EXPECT_FALSE(PlayerPrefTags::isMusicOn);
    // A stored value other than 0 or 1 leaves the background flag as it was.
    Prefs::SetInt("Sound", 7);
    // Set by hand to the opposite of what a first start gives. If the menu treated 7 as on, the
    // flag would turn true and show it.
    PlayerPrefTags::isSoundOn = false;
    LoadMenu();
    EXPECT_FALSE(PlayerPrefTags::isSoundOn);
}

TEST_F(MainMenuTest, TwoCashVideosAddSixHundredShownWithSeparators) {
    Prefs::SetInt("XP", 1000);
    LoadMenu();
    WatchVideo("WatchVideoButtonForXP");
    WatchVideo("WatchVideoButtonForXP");
    // 1000 plus twice 300. Each WatchVideo is a complete viewing, so the second must pay again.
    EXPECT_EQ(Prefs::GetInt("XP"), 1600);
    EXPECT_EQ(TextOf(mm().AllXpText[0]), "1,600");
    // The flag tells the two kinds of video apart: false after a cash video, true after a level
    // video.
    EXPECT_FALSE(GameConstant::isWatchVedioLevel);
}

TEST_F(MainMenuTest, ALevelVideoOpensExactlyTheNextLevelAndNeverMoreThanTen) {
    struct Case {
        int stored, expected, locksShown;
    } cases[] = {{3, 4, 6}, {9, 10, 0}, {10, 10, 0}, {11, 11, 0}};
    for (const Case& c : cases) {
        Prefs::SetInt("TotalLevelsUnlocked", c.stored);
        LoadMenu();
        ASSERT_TRUE(Click("PlayButtonClicked"));
        WatchVideo("WatchVideoButtonForLevel");
        EXPECT_EQ(Prefs::GetInt("TotalLevelsUnlocked"), c.expected) << c.stored;
        EXPECT_EQ(LocksShown(mm()), c.locksShown) << c.stored;
        EXPECT_TRUE(Up(mm().LSSScreen)) << c.stored;
        EXPECT_TRUE(GameConstant::isWatchVedioLevel);
    }
}

TEST_F(MainMenuTest, AVideoNotAskedForHereIsNotPaidHere) {
    LoadMenu();
    // Announces a finished video although no button here asked for one, so the menu has to ignore
    // it.
    eng::AdMediation::Instance().RewardedCompleted.Raise();
    EXPECT_EQ(Prefs::GetInt("XP"), 0);
}

TEST_F(MainMenuTest, QualityTwoShowsOnlyTickTwoAndIsNotStored) {
    LoadMenu();
    // The ticks are indexed by quality level, so there must be exactly one for each.
    ASSERT_EQ(mm().qualitySettingTick.size(), eng::QualitySettings::Levels().size());
    ASSERT_TRUE(Click("SettingButtonClicked"));
    ASSERT_TRUE(Click("setQualitySettings_Manually", 2));
    EXPECT_EQ(eng::QualitySettings::GetQualityLevel(), 2);
    for (size_t i = 0; i < mm().qualitySettingTick.size(); ++i)
        EXPECT_EQ(mm().qualitySettingTick[i]->ActiveSelf(), i == 2) << i;
    // An index that names no level is refused and leaves the ticks.
    mm().setQualitySettings_Manually(7);
    mm().setQualitySettings_Manually(-1);
    EXPECT_EQ(eng::QualitySettings::GetQualityLevel(), 2);
    EXPECT_TRUE(mm().qualitySettingTick[2]->ActiveSelf());
}

TEST_F(MainMenuTest, TheBackKeyOpensTheExitDialogOnEveryPanel) {
    // The empty name stands for the main screen itself, where nothing is pressed first.
    for (const char* panel : {"", "PlayButtonClicked", "GarageButtonClickedMM", "SettingButtonClicked"}) {
        LoadMenu();
        if (*panel) {
            ASSERT_TRUE(Click(panel)) << panel;
        }
        // The row before left its dialog open, so this confirms that the reload closed it and the
        // key below is what opens it.
        EXPECT_FALSE(Up(mm().ShowExitAd));
        eng::Input::TapKey(eng::Key::Escape);
        e.Frame(0.02f);
        EXPECT_TRUE(Up(mm().ShowExitAd)) << panel;
    }
    // The dialog still open from the last row is dismissed first, which must not quit. Quitting
    // takes two presses, ExitButtonClicked and then ShowAd.
    ASSERT_TRUE(Click("ExitDialogue"));
    EXPECT_FALSE(Up(mm().ShowExitAd));
    EXPECT_FALSE(eng::Application::QuitRequested());
    ASSERT_TRUE(Click("ExitButtonClicked"));
    ASSERT_TRUE(Click("ShowAd"));
    EXPECT_TRUE(eng::Application::QuitRequested());
}

TEST_F(MainMenuTest, GarageFromTheMainScreenChoosesTheHighestOpenLevel) {
    struct Case {
        int unlocked, level;
    } cases[] = {{1, 1}, {4, 4}, {11, 10}};
    for (const Case& c : cases) {
        Prefs::SetInt("TotalLevelsUnlocked", c.unlocked);
        LoadMenu();
        ASSERT_TRUE(Click("GarageButtonClickedMM"));
        EXPECT_EQ(Prefs::GetInt("CurrentLevel"), c.level);
        EXPECT_TRUE(Up(mm().VehicleScreen) && Up(mm().vehiclestuff));
        EXPECT_FALSE(Up(mm().LSSScreen) || Up(mm().MainMenuScreen));
    }
}

TEST_F(MainMenuTest, RatingAndLinksGoThroughTheAddressOpener) {
    LoadMenu();
    ASSERT_TRUE(Click("RateDialogueActive"));
    ASSERT_TRUE(Up(mm().RateDialog));
    ASSERT_TRUE(Click("NotNowButtonClicked"));
    EXPECT_FALSE(Up(mm().RateDialog));
    // Putting the rating off must not count as rated; this is the state that the direct call below
    // changes to 1.
    EXPECT_EQ(Prefs::GetInt("AlreadyRated"), 0);
    mm().RatebuttonClicked();
    EXPECT_EQ(Prefs::GetInt("AlreadyRated"), 1);
    auto ev = Events();
    EXPECT_NE(std::find(ev.begin(), ev.end(), "RateUsMenu"), ev.end());
    ASSERT_TRUE(Click("MoreAppsButtonClicked"));
    ASSERT_TRUE(Click("privacyLink"));
    const auto& urls = eng::Device::OpenedUrls();
    // One address each for rating, more games and privacy, recorded in the order of the presses.
    // The first two are compared with what the ad layer supplies.
    ASSERT_EQ(urls.size(), 3u);
    EXPECT_EQ(urls[0], eng::AdMediation::Instance().RatingPageAddress());
    EXPECT_EQ(urls[1], eng::AdMediation::Instance().MoreGamesAddress());
}

}  // namespace
