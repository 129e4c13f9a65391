// Keys and controller buttons press the buttons on screen: every row of the binding table
// reaches its operations, covered buttons are out of reach, the focus walks the menus, and the
// window's background event holds a level behind its pause dialog.
#include "app/Controls.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/Window.h"
#include "level/LevelFixture.h"
#include "menus/MenuFixture.h"
#include "menus/bonus/DailyBonus.h"
#include "menus/dialogs/handleRateUs.h"
#include "platform/core/Application.h"
#include "platform/input/Input.h"
#include "platform/packages/ads/AdMediation.h"
#include "platform/packages/vehicle/DrivingCamera.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Navigation.h"
#include "platform/ui/UiTestScene.h"
#include "vehicle/DashBoardControls.h"

using app::Control;
using app::Controls;
using eng::Input;
using eng::Key;
using eng::PadButton;

namespace {

// Makes a button whose binding carries the operation, and its argument if op has one in brackets,
// as a scene's button would. The binding gets no target here, so presses are counted through
// Clicked instead. The counter is held by pointer and must outlive the last click.
eng::Button* BoundButton(eng::Engine& e, eng::Transform& parent, const std::string& op, eng::Vector2 at,
                         int* clicks) {
    eng::Button* b = uitest::MakeButton(e, parent, op, at);
    eng::Binding binding;
    binding.operation = op;
    if (const size_t open = op.find('('); open != std::string::npos) {  // "Op(false)", "Op(Name)"
        binding.operation = op.substr(0, open);
        // Takes what stands between the brackets, so op must end with the closing one. For
        // "Op(false)" open is 2 and the size 9, which gives substr(3, 5), "false"; that becomes a
        // bool, other text stays a string.
        const std::string arg = op.substr(open + 1, op.size() - open - 2);
        if (arg == "true" || arg == "false")
            binding.argument = arg == "true";
        else
            binding.argument = arg;
    }
    b->onClick.push_back(binding);
    b->Clicked.Subscribe([clicks] { ++*clicks; });
    return b;
}

// One press of a key or controller button, seen by the controls and then by the frame.
void Press(Controls& c, eng::Engine& e, Key k) {
    // The order matters: the input is set first, Step turns it into a press, and Frame then lets
    // the scene react. Tests that must look at the input between Step and Frame spell these calls
    // out instead.
    Input::TapKey(k);
    c.Step(e);
    e.Frame(1.f / 60);
}
// A controller button is set as a held state, so it is let go after the frame; otherwise the next
// Press of the same button would find it already down.
void Press(Controls& c, eng::Engine& e, PadButton b) {
    Input::SetPadButton(b, true);
    c.Step(e);
    e.Frame(1.f / 60);
    Input::SetPadButton(b, false);
}

class ControlsTableTest : public ::testing::Test {
  protected:
    // Input is static and outlives a test, so it is cleared on both sides: a key left down
    // elsewhere must not count here, nor one from here in a later test.
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
};

}  // namespace

// Each operation gets a fresh engine with a single button. With the whole row on one screen an
// earlier operation would take the press, and the later ones would go untested.
TEST_F(ControlsTableTest, EveryKeyAndButtonOfARowPressesEachOfItsOperations) {
    for (const Control& row : Controls::Table()) {
        ASSERT_FALSE(row.operations.empty()) << row.name;
        ASSERT_FALSE(row.keys.empty()) << row.name << " has no key";
        for (const std::string& op : row.operations) {
            eng::Engine e;
            eng::Canvas* canvas = uitest::MakeCanvas(e);
            int clicks = 0;
            BoundButton(e, canvas->transform(), op, {480, 320}, &clicks);
            e.Frame(1.f / 60);
            Controls controls;
            int expected = 0;
            std::vector<Key> keys = row.keys;
            keys.insert(keys.end(), row.menuKeys.begin(), row.menuKeys.end());
            for (Key k : keys) {
                Press(controls, e, k);
                // The expected count runs on over keys and controller buttons, so a press that is
                // missed and one that clicks twice both fail here.
                EXPECT_EQ(clicks, ++expected) << row.name << " key " << int(k) << " -> " << op;
            }
            for (PadButton b : row.pads) {
                Press(controls, e, b);
                EXPECT_EQ(clicks, ++expected) << row.name << " pad " << int(b) << " -> " << op;
            }
            EXPECT_EQ(Controls::ForOperation(op) != nullptr, true);
        }
    }
}

// P serves both pausing and resuming. The pause button is made first and resume still wins, so the
// order in the table decides, not the order of creation.
TEST_F(ControlsTableTest, EarlierOperationsWinAndCoveredButtonsAreOutOfReach) {
    eng::Engine e;
    eng::Canvas* canvas = uitest::MakeCanvas(e);
    int resume = 0, pause = 0;
    BoundButton(e, canvas->transform(), "pauseButtonClicked", {100, 100}, &pause);
    eng::Button* resumeButton =
        BoundButton(e, canvas->transform(), "resumeButtonClicked", {480, 320}, &resume);
    e.Frame(1.f / 60);
    Controls controls;
    Press(controls, e, Key::P);
    EXPECT_EQ(resume, 1);
    EXPECT_EQ(pause, 0);

    // A panel over the pause button: neither a finger nor a key reaches it.
    resumeButton->gameObject().SetActive(false);
    // With the resume button switched off, pause is the one candidate left for P, so a count of 0
    // can be put down to the panel.
    uitest::MakeImage(e, canvas->transform(), "Panel", {100, 100}, {300, 300});
    e.Frame(1.f / 60);
    Press(controls, e, Key::P);
    EXPECT_EQ(pause, 0);

    // Escape with nothing to cancel stays the game's back key; with a button it is used up.
    Input::TapKey(Key::Escape);
    // Stepped by hand because the back key has to be read after the controls had their chance at
    // it and before the frame moves on.
    controls.Step(e);
    EXPECT_TRUE(Input::BackKeyDown());
    e.Frame(1.f / 60);
    int cancel = 0;
    BoundButton(e, canvas->transform(), "No", {800, 500}, &cancel);
    e.Frame(1.f / 60);
    Input::TapKey(Key::Escape);
    controls.Step(e);
    EXPECT_EQ(cancel, 1);
    EXPECT_FALSE(Input::BackKeyDown());
    e.Frame(1.f / 60);

    // Controller B with nothing to cancel reaches the game as the back key.
    cancel = 0;
    // The "No" button has to go as well, or controller B would press it and there would be no back
    // key to see.
    for (eng::Button* b : e.FindObjectsOfType<eng::Button>()) b->gameObject().SetActive(false);
    e.Frame(1.f / 60);
    Input::SetPadButton(PadButton::B, true);
    controls.Step(e);
    EXPECT_TRUE(Input::BackKeyDown());
    Input::SetPadButton(PadButton::B, false);
    e.Frame(1.f / 60);
}

// The buttons form an L: top at (480, 200), below at (480, 400), right at (800, 400), with y
// growing downwards. Down, right and left therefore each have one obvious neighbour to land on.
TEST_F(ControlsTableTest, ArrowsAndThePadMoveAVisibleFocusThatEnterClicks) {
    eng::Engine e;
    eng::Canvas* canvas = uitest::MakeCanvas(e);
    int a = 0, b = 0, c = 0;
    eng::Button* top = BoundButton(e, canvas->transform(), "A", {480, 200}, &a);
    eng::Button* below = BoundButton(e, canvas->transform(), "B", {480, 400}, &b);
    eng::Button* right = BoundButton(e, canvas->transform(), "C", {800, 400}, &c);
    e.Frame(1.f / 60);
    Controls controls;
    auto& nav = e.Get<eng::Navigation>();
    EXPECT_FALSE(nav.FocusShown());
    Press(controls, e, Key::Down);  // the first press shows the focus on the top-left button
    EXPECT_TRUE(nav.FocusShown());
    EXPECT_EQ(nav.Focused(), top);
    Press(controls, e, Key::Down);
    EXPECT_EQ(nav.Focused(), below);
    Press(controls, e, PadButton::DpadRight);
    EXPECT_EQ(nav.Focused(), right);
    Input::SetAxis(eng::PadAxis::LeftX, -1);  // the stick, once per push
    // The stick stays pushed over two steps and frames, and is then let go by hand, as the Press
    // helpers handle keys and buttons but not axes.
    controls.Step(e);
    e.Frame(1.f / 60);
    controls.Step(e);
    e.Frame(1.f / 60);
    Input::SetAxis(eng::PadAxis::LeftX, 0);
    EXPECT_EQ(nav.Focused(), below);
    Press(controls, e, Key::Enter);
    EXPECT_EQ(b, 1);
    Press(controls, e, PadButton::A);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(a + c, 0);

    // A tap hides the focus; a hidden focus is not clicked.
    Input::PointerDown(0, {10, 10});
    // The point (10, 10) lies away from the three buttons, so the tap changes the device in use
    // without clicking anything.
    controls.Step(e);
    e.Frame(1.f / 60);
    Input::PointerUp(0, {10, 10});
    e.Frame(1.f / 60);
    EXPECT_FALSE(nav.FocusShown());
    EXPECT_EQ(controls.LastUsed(), Controls::Device::Touch);
    EXPECT_TRUE(controls.Hints().empty());
    // A focused button that goes away takes the focus with it.
    Press(controls, e, Key::Up);
    // The Up before this is expected to bring the hidden focus back where it was. Had it moved on
    // to the top button, switching this one off would leave a focus behind and the null check
    // below would fail.
    below->gameObject().SetActive(false);
    e.Frame(1.f / 60);
    EXPECT_EQ(nav.Focused(), nullptr);
}

TEST_F(ControlsTableTest, HintsNameTheKeysOfTheDeviceInUse) {
    eng::Engine e;
    eng::Canvas* canvas = uitest::MakeCanvas(e);
    int n = 0;
    eng::Button* camera = BoundButton(e, canvas->transform(), "changeCamera", {480, 320}, &n);
    eng::Button* start = BoundButton(e, canvas->transform(), "StartEngine", {200, 320}, &n);
    e.Frame(1.f / 60);
    Controls controls;
    // Looks a button up in a fresh list of hints; a button without one gives an empty string,
    // which no expected name matches.
    auto hintOf = [&](eng::Button* b) {
        for (auto& [button, hint] : controls.Hints())
            if (button == b) return hint;
        return std::string();
    };
    // No input has arrived yet, so the keyboard's names are the default.
    EXPECT_EQ(hintOf(camera), "C");
    EXPECT_EQ(hintOf(start), "E");
    Press(controls, e, PadButton::Y);
    EXPECT_EQ(controls.LastUsed(), Controls::Device::Pad);
    EXPECT_EQ(hintOf(camera), "Y");
}

// ---- The real scenes --------------------------------------------------------------------------

class ControlsLevelTest : public LevelFixture {
  protected:
    // The input is cleared after the base class has set up and before it tears down, so a key
    // still held from a test does not reach the closing of the level.
    void SetUp() override {
        LevelFixture::SetUp();
        Input::Reset();
    }
    void TearDown() override {
        Input::Reset();
        LevelFixture::TearDown();
    }
    void Key1(Key k) { Press(controls, e, k); }
    Controls controls;
};

// Plays through the opening with single presses: Enter first closes the mission dialog, then
// starts the engine. The state of the bus is checked on both sides of the second press to show
// which button it reached.
TEST_F(ControlsLevelTest, Level1IsPlayedFromTheKeyboard) {
    Load(1);
    ASSERT_TRUE(Up(gs().ObjectiveDialog));
    Key1(Key::Enter);  // the mission dialog
    Run(0.5);
    EXPECT_FALSE(Up(gs().ObjectiveDialog));
    auto* rb = gs().BUS->GetComponent<eng::Rigidbody>();
    ASSERT_NE(rb, nullptr);
    // The bus is kinematic, so forces do not move it, until the engine starts; this is the state
    // the next Enter must change.
    EXPECT_TRUE(rb->IsKinematic());
    Key1(Key::Enter);  // the engine
    Run(0.5);
    EXPECT_FALSE(rb->IsKinematic());
    EXPECT_TRUE(Controls::Driving());

    auto* cam = e.FindObjectOfType<eng::DrivingCamera>();
    ASSERT_NE(cam, nullptr);
    const int view = cam->currentView;
    Key1(Key::C);
    EXPECT_NE(cam->currentView, view);

    Key1(Key::Escape);  // the game's back key pauses
    // A pause slows time to 0.01 instead of stopping it, so the game clock still creeps on.
    // Holding the level in the background is a separate thing that stops it.
    EXPECT_FLOAT_EQ(e.Clock().timeScale, 0.01f);
    EXPECT_TRUE(Up(gs().pauseDialog));
    Key1(Key::Escape);  // and cancels the pause dialog
    EXPECT_FLOAT_EQ(e.Clock().timeScale, 1.f);
    EXPECT_FALSE(Up(gs().pauseDialog));
    Press(controls, e, PadButton::Start);
    EXPECT_TRUE(Up(gs().pauseDialog));
    Press(controls, e, PadButton::A);
    EXPECT_FALSE(Up(gs().pauseDialog));
}

TEST_F(ControlsLevelTest, PBeforeTheEngineStartPausesAndResumingKeepsTheDashboardAsItWas) {
    Load(1);
    Key1(Key::Enter);  // the mission
    Run(0.5);
    ASSERT_TRUE(gs().IsGameStarted);
    auto* start = e.FindObjectOfType<DashBoardControls>();
    ASSERT_NE(start, nullptr);
    // The start button being up means the engine is still off, the state that pausing and resuming
    // must bring back unchanged.
    ASSERT_TRUE(Up(start->engineStarUi));
    Key1(Key::P);
    EXPECT_TRUE(Up(gs().pauseDialog));
    EXPECT_FLOAT_EQ(e.Clock().timeScale, 0.01f);
    Key1(Key::Escape);
    Run(0.5);
    EXPECT_FALSE(Up(gs().pauseDialog));
    EXPECT_TRUE(Up(start->engineStarUi));
    EXPECT_FALSE(Up(gs().controls[0])) << "the speedometer waits for the engine";
    Key1(Key::Enter);  // the engine
    Run(0.5);
    EXPECT_TRUE(Up(gs().controls[0]));
    // The first P pauses and the second resumes, this time with the engine running, so the
    // speedometer must come back and the start button must not.
    Key1(Key::P);
    Key1(Key::P);
    Run(0.2);
    EXPECT_TRUE(Up(gs().controls[0]));
    EXPECT_FALSE(Up(start->engineStarUi));

    // Backing up by the keyboard's brake shows the reverse gear.
    ASSERT_TRUE(gs().GearButton);
    EXPECT_EQ(gs().GearButton->sprite, gs().gearF);
    // SetKey holds the key down over the whole run, where a tap would end at once: the bus needs
    // time to begin rolling backwards before the gear display changes.
    Input::SetKey(Key::Down, true);
    Run(3);
    EXPECT_EQ(gs().GearButton->sprite, gs().gearR);
    // The brake is let go before the throttle goes down, so the two never pull against each other.
    Input::SetKey(Key::Down, false);
    Input::SetKey(Key::Up, true);
    Run(3);
    Input::SetKey(Key::Up, false);
    EXPECT_EQ(gs().GearButton->sprite, gs().gearF);
}

TEST_F(ControlsLevelTest, LosingTheWindowPausesTheLevelAndHoldsItUntilItIsBack) {
    Load(1);
    StartDriving();
    Run(0.5);
    controls.SetBackground(e, true);
    EXPECT_TRUE(Up(gs().pauseDialog));
    EXPECT_FLOAT_EQ(e.Clock().timeScale, 0.01f);
    // Taken after the loss and compared exactly. The pause alone would let two seconds add about
    // 0.02 to the game time, so an equal value proves that the clock is held, not merely slowed.
    const double held = e.Clock().gameTime;
    const float clock = gs().totalTime;
    Run(2);
    EXPECT_EQ(e.Clock().gameTime, held);  // nothing moves in the background
    EXPECT_EQ(gs().totalTime, clock);
    // Losses do not add up: after two of them a single return must set the clock going again.
    controls.SetBackground(e, true);  // a second loss changes nothing
    controls.SetBackground(e, false);
    Run(1);
    // The dialog is still up and time runs at 0.01, but that is enough for the clock to move past
    // the held value.
    EXPECT_GT(e.Clock().gameTime, held);
    EXPECT_TRUE(Up(gs().pauseDialog));  // the player resumes when ready
    Key1(Key::Enter);
    EXPECT_FLOAT_EQ(e.Clock().timeScale, 1.f);
    EXPECT_FALSE(Up(gs().pauseDialog));
}

class ControlsMenuTest : public MenuFixture {
  protected:
    // Same order as in the level fixture: the base sets up first and tears down last, with the
    // input cleared in between.
    void SetUp() override {
        MenuFixture::SetUp();
        Input::Reset();
    }
    void TearDown() override {
        Input::Reset();
        MenuFixture::TearDown();
    }
    Controls controls;
};

TEST_F(ControlsMenuTest, TheMainMenuIsWalkedByTheFocusAndTheBackgroundHoldsIt) {
    LoadMenu();
    Run(3);
    Press(controls, e, Key::Down);
    auto& nav = e.Get<eng::Navigation>();
    ASSERT_TRUE(nav.FocusShown());
    // At the first start the daily bonus is up: walk to its close button and press it.
    eng::Button* first = nav.Focused();
    // The first press merely showed the focus; this one has to move it. The assertion that it
    // moved guards the next line, which would otherwise check the wrong button.
    Press(controls, e, Key::Right);
    ASSERT_NE(nav.Focused(), first);
    ASSERT_EQ(nav.Focused()->onClick.at(0).operation, "DailyBonusToggle");
    Press(controls, e, Key::Enter);
    Run(1);
    EXPECT_EQ(nav.Focused(), nullptr);  // its button went with the panel
    Press(controls, e, Key::Down);
    ASSERT_TRUE(nav.FocusShown());
    int clicked = 0;
    // Which button has the focus after the panel is gone is left open, so the clicks are counted
    // on whichever one it is.
    nav.Focused()->Clicked.Subscribe([&clicked] { ++clicked; });
    Press(controls, e, Key::Enter);
    EXPECT_EQ(clicked, 1);
    Run(1);
    // Escape with nothing open asks whether to leave; Escape again stays.
    ASSERT_TRUE(scenes().LoadSceneNow("MainMenu"));
    // The button pressed above may have opened a panel. Loading the menu again clears that away,
    // so Escape starts from a menu with nothing to cancel.
    Run(1);
    Press(controls, e, Key::Escape);
    ASSERT_TRUE(mm().ShowExitAd->ActiveInHierarchy());
    Press(controls, e, Key::Escape);
    EXPECT_FALSE(mm().ShowExitAd->ActiveInHierarchy());
    EXPECT_FALSE(Controls::Driving());
    controls.SetBackground(e, true);
    // No dialog slows time here, so a clock that stands still comes from the background hold
    // alone.
    const double t = e.Clock().gameTime;
    Run(1);
    EXPECT_EQ(e.Clock().gameTime, t);
    controls.SetBackground(e, false);
    Run(0.1);
    EXPECT_GT(e.Clock().gameTime, t);
}

// The daily bonus's close and open buttons share an operation; Escape and controller B take
// the close one only.
TEST_F(ControlsMenuTest, CancelClosesTheDailyBonusAndNeverOpensIt) {
    LoadMenu();
    Run(3);
    auto* bonus = e.FindObjectOfType<DailyBonus>(true);
    ASSERT_NE(bonus, nullptr);
    ASSERT_TRUE(bonus->dailyBonusUIObject->ActiveInHierarchy()) << "up at the first start";
    // One press may have one effect: if the controls closed the panel but left the back key set,
    // the exit question would open in the same go.
    Press(controls, e, Key::Escape);
    Run(1);
    EXPECT_FALSE(bonus->dailyBonusUIObject->ActiveInHierarchy());
    EXPECT_FALSE(mm().ShowExitAd->ActiveInHierarchy()) << "the press closed the panel, nothing more";
    Press(controls, e, Key::Escape);
    Run(1);
    EXPECT_FALSE(bonus->dailyBonusUIObject->ActiveInHierarchy()) << "its open button is no cancel";
    EXPECT_TRUE(mm().ShowExitAd->ActiveInHierarchy());
    // Closes the exit question again, so that the bonus, reopened by a direct call, is what
    // controller B has to cancel.
    Press(controls, e, Key::Escape);
    bonus->DailyBonusToggle(true);
    Run(1);
    Press(controls, e, PadButton::B);
    Run(1);
    EXPECT_FALSE(bonus->dailyBonusUIObject->ActiveInHierarchy());
}

// ---- The dead ends a first-time keyboard player found -----------------------------------------

namespace {

// Adds helpers that step the controls before each frame, also while waiting, at 0.02 s a frame.
// Its Press hides the free functions of that name inside these tests, and takes keys but no
// controller buttons.
class KeyFindingsTest : public ControlsMenuTest {
  protected:
    void Press(Key k) {
        Input::TapKey(k);
        controls.Step(e);
        e.Frame(0.02f);
    }
    // The number of frames is cut down to a whole one: Settle(1) runs 50 frames, and anything
    // under 0.02 runs none.
    void Settle(double seconds) {
        for (int i = 0; i < int(seconds / 0.02); ++i) {
            controls.Step(e);
            e.Frame(0.02f);
        }
    }
    // The path is compared with the plain name of each button's object; the first match wins, and
    // null means there is none.
    eng::GameObject* Find(const std::string& path) {
        for (eng::Button* b : e.FindObjectsOfType<eng::Button>())
            if (b->gameObject().Name() == path) return &b->gameObject();
        return nullptr;
    }
};

}  // namespace

TEST_F(KeyFindingsTest, MenuDialogsTakeEnterAndTheirDefaultIsTheSafeChoice) {
    LoadMenu();
    Settle(2);
    Press(Key::Escape);  // the daily bonus of the first start
    Settle(1);
    // Escape then Enter from the menu stays in the game.
    Press(Key::Escape);
    Settle(1);
    ASSERT_TRUE(Up(mm().ShowExitAd));
    Press(Key::Enter);
    Settle(1);
    EXPECT_FALSE(eng::Application::QuitRequested());
    EXPECT_FALSE(Up(mm().ShowExitAd));

    // Rate us: a star, RATE, then "Thank you!" closes with Enter or Space.
    for (Key k : {Key::Enter, Key::Space}) {
        // The dialog is opened anew in each round, since the round before closed it. The same key
        // is pressed twice, first for RATE and then for the note, so both keys are tried on both
        // buttons.
        mm().RateDialogueActive();
        Settle(1);
        ASSERT_TRUE(Click("StarClicked", 5));
        Settle(1);
        Press(k);  // RATE, the default once a star is lit
        Settle(0.5);
        ASSERT_TRUE(Up(mm().RateDialog->GetComponent<handleRateUs>()->ThanksNote));
        Press(k);
        Settle(1);
        EXPECT_FALSE(Up(mm().RateDialog)) << "key " << int(k);
    }

    // The garage: left and right turn the showroom, the focus stays.
    mm().GarageButtonClickedMM();
    Settle(2);
    // The starting bus is remembered, not assumed, and the checks count from it: one to the right,
    // then back again.
    const int before = mm().selectedBusNum;
    Press(Key::Right);
    Settle(1);
    EXPECT_EQ(mm().selectedBusNum, before + 1);
    Input::SetAxis(eng::PadAxis::LeftX, -1);  // and the stick, once a push
    // The stick is held for five frames. If each of them counted as a push, the showroom would
    // turn past the bus it started from.
    Settle(0.1);
    Input::SetAxis(eng::PadAxis::LeftX, 0);
    Settle(1);
    EXPECT_EQ(mm().selectedBusNum, before);
    EXPECT_FALSE(e.Get<eng::Navigation>().FocusShown());
}

TEST_F(KeyFindingsTest, AFinishedVideoClosesWithEnterAndAnyVideoWithEscape) {
    LoadMenu();
    Settle(2);
    Press(Key::Escape);
    Settle(1);
    auto& ads = eng::AdMediation::Instance();
    for (Key k : {Key::Enter, Key::Escape}) {
        ASSERT_TRUE(Click("WatchVideoButtonForXP"));
        Settle(0.6);
        // The button is clicked a second time after a wait, and it is from this click on that the
        // video must be showing.
        ASSERT_TRUE(Click("WatchVideoButtonForXP"));
        ASSERT_TRUE(ads.IsShowing());
        // Pressed right after the video opens, Enter must do nothing; the same key after the wait
        // below must close it.
        Press(Key::Enter);
        EXPECT_TRUE(ads.IsShowing()) << "Enter waits for the end";
        Settle(1.2);
        Press(k);
        EXPECT_FALSE(ads.IsShowing()) << int(k);
        Settle(0.5);
    }
}

TEST_F(KeyFindingsTest, TheBriefingIsSkippedAndShowsItsKey) {
    for (Key k : {Key::Enter, Key::Escape}) {
        // The scene is loaded again for each key, because a skipped briefing leaves for the main
        // menu.
        LoadScene("Intro");
        Settle(1);
        eng::GameObject* skip = Find("Skip");
        ASSERT_NE(skip, nullptr);
        bool hinted = false;
        // Hints are matched by the object they belong to, so the test asks that Skip has a hint,
        // not what it says.
        for (auto& [b, hint] : controls.Hints()) hinted = hinted || &b->gameObject() == skip;
        EXPECT_TRUE(hinted);
        Press(k);
        Settle(0.2);
        EXPECT_EQ(scenes().ActiveSceneName(), "MainMenu") << int(k);
    }
}

TEST(WindowPlacementTest, TheLastSizeAndModeComeBackAndABrokenFileIsIgnored) {
    const auto dir = std::filesystem::temp_directory_path() / "supplyrun_window_placement";
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "window.txt").string();
    // The folder's name is fixed, so a file left by a run that broke off is removed first; the
    // load below needs it missing.
    std::filesystem::remove(file);
    EXPECT_FALSE(app::WindowPlacement::Load(file));
    app::WindowPlacement p;
    p.width = 1280;
    p.height = 720;
    p.fullscreen = true;
    ASSERT_TRUE(p.Save(file));
    auto back = app::WindowPlacement::Load(file);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 1280);
    EXPECT_EQ(back->height, 720);
    EXPECT_TRUE(back->fullscreen);
    // Text where numbers belong gives no placement, just as a missing file does.
    std::ofstream(file) << "wide tall";
    EXPECT_FALSE(app::WindowPlacement::Load(file));
    // Numbers that can be read but are out of range are kept and clamped: a width of 5 comes back
    // as kMin and a height of 99999 as kMax. The closing 0 means not fullscreen.
    std::ofstream(file) << "5 99999 0";
    back = app::WindowPlacement::Load(file);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, app::WindowPlacement::kMin);
    EXPECT_EQ(back->height, app::WindowPlacement::kMax);
    EXPECT_FALSE(back->fullscreen);
    std::filesystem::remove_all(dir);
}
