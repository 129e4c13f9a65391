// The real gameplay scene wires what the level controller and the dashboard need: the icons of
// the gear and steering buttons, the controls hidden with the pause and fuel buttons, two
// objective texts, and every dashboard button pair.
#include <filesystem>

#include "LevelFixture.h"
#include "vehicle/DashBoardControls.h"

namespace {

bool TextureExists(const std::string& name) {
    // An empty name is refused first, as it would otherwise turn into a lookup of a file called
    // just ".png". The path starts at the source tree, so the test needs the assets there.
    return !name.empty() &&
           std::filesystem::exists(std::string(SR_SOURCE_DIR) + "/assets/textures/" + name + ".png");
}

class SceneWiringTest : public LevelFixture {};

TEST_F(SceneWiringTest, GearAndSteeringButtonsShowTheirStateByIcon) {
    Load(1);
    for (const std::string* s : {&gs().control1, &gs().control2, &gs().gearF, &gs().gearR})
        EXPECT_TRUE(TextureExists(*s)) << "no texture '" << *s << "'";
    // The two icons of a pair must differ, or the sprite checks below couldn't tell one state from
    // the other.
    EXPECT_NE(gs().control1, gs().control2);
    EXPECT_NE(gs().gearF, gs().gearR);
    StartDriving();
    ASSERT_TRUE(gs().ControlsButton && gs().GearButton && gs().mirror && gs().mirror_bg);
    EXPECT_EQ(gs().ControlsButton->sprite, gs().control2);  // scheme 1
    ASSERT_TRUE(Click("ControlSelectedButtonClicked"));
    EXPECT_EQ(gs().ControlsButton->sprite, gs().control1);

    EXPECT_EQ(gs().GearButton->sprite, gs().gearF);
    // The button toggles: the first press selects reverse and brings up the mirror, the second
    // returns to forward and takes its background away.
    ASSERT_TRUE(Click("GearButtonClicked"));
    EXPECT_EQ(gs().GearButton->sprite, gs().gearR);
    EXPECT_TRUE(Up(gs().mirror));
    EXPECT_TRUE(Up(gs().mirror_bg));
    ASSERT_TRUE(Click("GearButtonClicked"));
    EXPECT_FALSE(Up(gs().mirror_bg));
}

TEST_F(SceneWiringTest, PauseAndFuelButtonsHideWithTheControls) {
    Load(1);
    ASSERT_GE(gs().remainingControls.size(), 2u);
    ASSERT_TRUE(gs().PauseButton);
    EXPECT_FALSE(Up(gs().PauseButton)) << "shown under the objective";
    StartDriving();
    // Seeing each control up first gives the check after HideControls its meaning; one that never
    // appeared would pass as hidden.
    for (auto& g : gs().remainingControls) EXPECT_TRUE(Up(g)) << g->Name();
    gs().HideControls();
    for (auto& g : gs().remainingControls) EXPECT_FALSE(Up(g)) << g->Name();
}

TEST_F(SceneWiringTest, ObjectiveTextsAreTwoObjects) {
    Load(1);
    ASSERT_TRUE(gs().objectiveText && gs().ObjectiveText);
    // The two members differ only in the case of their first letter, so this compares the objects
    // they refer to and not their texts.
    EXPECT_NE(gs().objectiveText.Get(), gs().ObjectiveText.Get());
    EXPECT_EQ(gs().objectiveText->text, gs().levelobj[0]);
    EXPECT_TRUE(gs().ObjectiveText->gameObject().transform().IsChildOf(gs().ObjectiveDialog->transform()));
}

TEST_F(SceneWiringTest, EveryDashboardButtonIsThereWhenItsTurnComes) {
    Load(1);
    auto* dash = e.FindObjectOfType<DashBoardControls>();
    ASSERT_NE(dash, nullptr);
    // The list holds the addresses of the members, so each reference is tested in place, whether
    // or not its object is showing.
    for (auto* r : {&dash->LeftIndicator, &dash->leftOn, &dash->leftOff, &dash->rightIndicator,
                    &dash->rightOn, &dash->rightOff, &dash->frontLight, &dash->engineStarUi,
                    &dash->SeatBeltUI, &dash->neutralOn, &dash->neutralOff, &dash->frontLIghtOn,
                    &dash->frontLIghtOff, &dash->InButton, &dash->OutButton, &dash->SlidingMenu})
        EXPECT_TRUE(*r);
    EXPECT_TRUE(dash->indicatorSound && dash->engineStartSound && dash->warningText);
    StartDriving();
    // Each press needs the button its state shows; the truck's lights follow.
    ASSERT_TRUE(Click("LeftIndicatorClicked"));
    EXPECT_TRUE(Up(dash->LeftIndicator));
    // The order matters, as a press counts only while its button is showing: the left indicator
    // must be stopped after it was started, and likewise the right one. neutralStart comes last
    // and leaves both indicators lit for the check below.
    for (const char* op :
         {"LeftIndicatorStop", "rightIndicatorClicked", "rightIndicatorClickedStop", "neutralStart"})
        EXPECT_TRUE(Click(op)) << op;
    EXPECT_TRUE(Up(dash->LeftIndicator) && Up(dash->rightIndicator));
    // neutralStop has to come after neutralStart above, and the light is switched on before it is
    // switched off.
    for (const char* op :
         {"neutralStop", "frontLightClicked", "frontLightoff", "lowBeem", "highBeem", "PlayoutANim"})
        EXPECT_TRUE(Click(op)) << op;
    // Half a second for the menu to slide out before the button that slides it back is pressed.
    Run(0.5);
    EXPECT_TRUE(Click("PlayinANim"));
    EXPECT_TRUE(Click("SeatBelt"));
    EXPECT_FALSE(Up(dash->SeatBeltUI));
}

}  // namespace
