#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "../menus/MenuFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace fs = std::filesystem;

namespace {

// A second copy of the game on one data folder cannot save: the player is told once, on the
// screen in front of them, and the banner goes again by itself or with its button.
class SaveNotice : public MenuFixture {
  protected:
    std::string path =
        (fs::path(::testing::TempDir()) / ("sr-notice-" + std::to_string(getpid())) / "prefs.db").string();
    std::unique_ptr<eng::Store> first = eng::Store::Open(path);
    eng::ScopedPrefs second{eng::Store::Open(path)};
    ~SaveNotice() override { fs::remove_all(fs::path(path).parent_path()); }

    eng::GameObject* Banner() { return &e.Find("SaveNotice")->transform().Find("Banner")->gameObject(); }
    std::string Message() {
        return e.Find("SaveNotice")
            ->transform()
            .Find("Banner/Message")
            ->gameObject()
            .GetComponent<eng::Text>()
            ->text;
    }
};

}  // namespace

TEST_F(SaveNotice, TheBannerTellsThePlayerOnceAndGoesAgain) {
    LoadMenu();
    ASSERT_TRUE(Banner()->ActiveSelf());
    EXPECT_EQ(Message().rfind("Progress cannot be saved: ", 0), 0u) << Message();
    eng::Time::SetTimeScale(0.01f);  // real seconds: a slowed game does not hold it up
    Run(8.2);
    eng::Time::SetTimeScale(1);
    EXPECT_FALSE(Banner()->ActiveSelf());
    // Told once: the next scene says nothing more.
    LoadScene("LevelSelection");
    Run(0.5);
    EXPECT_FALSE(Banner()->ActiveSelf());
}

TEST_F(SaveNotice, ItsButtonDismissesItAtOnce) {
    LoadScene("GamePlay");
    ASSERT_TRUE(Banner()->ActiveSelf());
    Tap(e.Find("SaveNotice")->transform().Find("Banner/Close")->gameObject());  // over the objective dialog
    EXPECT_FALSE(Banner()->ActiveSelf());
}

// A progress file that could not be read is kept aside: the player hears where, at the first
// screen, instead of silently starting from zero.
namespace {
std::string UnreadableStore() {
    const fs::path dir = fs::path(::testing::TempDir()) / ("sr-notice-aside-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "prefs.db") << "not a progress file";
    return (dir / "prefs.db").string();
}
class SaveNoticeAside : public MenuFixture {
  protected:
    std::string path = UnreadableStore();
    eng::LogCapture quiet;
    eng::ScopedPrefs store{eng::Store::Open(path)};
    ~SaveNoticeAside() override { fs::remove_all(fs::path(path).parent_path()); }
};
}  // namespace

TEST_F(SaveNoticeAside, TheBannerSaysTheOldProgressWasKeptAndWhere) {
    LoadMenu();
    eng::Transform& banner = *e.Find("SaveNotice")->transform().Find("Banner");
    EXPECT_TRUE(banner.gameObject().ActiveSelf());
    const std::string text = banner.Find("Message")->gameObject().GetComponent<eng::Text>()->text;
    EXPECT_NE(text.find("kept as " + store.store().AsidePath()), std::string::npos) << text;
}
