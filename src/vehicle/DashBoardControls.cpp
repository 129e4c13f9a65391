/*
 * Switches the dashboard's lamps, buttons and sounds in answer to its operations, and prepares the
 * vehicle's lights once per component. TakeLevelLook finds those lights, reached either through
 * the SetUp event subscribed in OnEnable or directly from Start, whichever comes first. The lamp
 * functions come with an on and an off button, and their handlers swap which of the two is
 * visible. Indicators, hazard lights and the seat belt reminder share one audio source, so
 * stopping one silences the others too.
 */
#include "vehicle/DashBoardControls.h"

#include "core/Describe.h"
#include "core/FindTagged.h"
#include "core/GameConstant.h"
#include "core/PlayedLevel.h"
#include "core/PrefKeys.h"
#include "core/Require.h"
#include "core/ShowHide.h"
#include "core/SoundGates.h"
#include "level/GameplayScript.h"
#include "level/LevelEvents.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Text.h"

void DashBoardControls::Describe(eng::Schema<DashBoardControls>& s) {
    SR_FIELDS(s, DashBoardControls, leftOn, leftOff, rightOn, rightOff, indicatorSound, engineStartSound,
              engineStarUi, SeatBeltUI, neutralOn, neutralOff, controls, frontLIghtOn, frontLIghtOff,
              InButton, OutButton, SlidingMenu, warningText, levelNumber);
    SR_OPTIONAL(s, DashBoardControls, frontLight, "found");
    SR_OPTIONAL(s, DashBoardControls, rightIndicator, "found");
    SR_OPTIONAL(s, DashBoardControls, LeftIndicator, "found");
    SR_OPERATIONS(s, DashBoardControls, LeftIndicatorClicked, LeftIndicatorStop, rightIndicatorClicked,
                  rightIndicatorClickedStop, neutralStart, neutralStop, frontLightClicked, frontLightoff,
                  lowBeem, highBeem, SeatBelt, hideText, playSeatBeltSound, StartEngine, PlayoutANim,
                  PlayinANim);
}
SR_REGISTER_COMPONENT(DashBoardControls)

void DashBoardControls::OnEnable() {
    // If SetUp fired before this subscription, Start catches up through IsSetUp().
    setUpToken_ = LevelEvents::Current().SetUp.Subscribe([this] { TakeLevelLook(); });
}

void DashBoardControls::OnDisable() {
    LevelEvents::Current().SetUp.Unsubscribe(setUpToken_);
}

void DashBoardControls::Start() {
    levelNumber = PlayedLevel::Get();
    // Components start in scene order, so the level controller may set up after this; the
    // day or night value and the driven vehicle are only right once it has.
    if (!GameplayScript::gsh || LevelEvents::Current().IsSetUp()) TakeLevelLook();
}

eng::Ref<eng::GameObject> DashBoardControls::FindLight(const eng::Ref<eng::GameObject>& given,
                                                       const char* tag) const {
    // A light assigned beforehand wins over the tag search.
    if (given) return given;
    // The lights start hidden, so the engine's FindWithTag (active objects only) cannot see
    // them: look in the driven vehicle first, then anywhere in the scene.
    if (GameplayScript* gs = GameplayScript::gsh.Get())
        if (eng::GameObject* light = FindTaggedInTree(gs->BUS.Get(), tag)) return light;
    // Reached when there is no level controller or its vehicle carries no object with this tag.
    return FindTaggedInScene(tag);
}

void DashBoardControls::TakeLevelLook() {
    // Start and the SetUp event can both lead here; a second pass would hide an indicator the
    // player has switched on since.
    if (lookTaken_) return;
    lookTaken_ = true;
    LeftIndicator = FindLight(LeftIndicator, "BL_Indicator");
    rightIndicator = FindLight(rightIndicator, "BR_Indicator");
    frontLight = FindLight(frontLight, "FrontLight");
    Hide(LeftIndicator);
    Hide(rightIndicator);
    // The front light comes on only when sceneChange is 1; frontLightClicked applies the same
    // test.
    Show(frontLight, GameConstant::sceneChange == 1);
}

void DashBoardControls::LeftIndicatorClicked() {
    PlayEffect(indicatorSound);
    // Left and right exclude each other, and either one replaces the hazard lights: the other lamp
    // goes out, and the other side's and the neutral buttons return to their on state.
    Show(LeftIndicator, true);
    Show(rightIndicator, false);
    Show(leftOn, false);
    Show(leftOff, true);
    Show(rightOn, true);
    Show(rightOff, false);
    Show(neutralOn, true);
    Show(neutralOff, false);
}

// Leaves the right side alone, since LeftIndicatorClicked has already reset it.
void DashBoardControls::LeftIndicatorStop() {
    StopSound(indicatorSound);
    Show(LeftIndicator, false);
    Show(leftOn, true);
    Show(leftOff, false);
}

void DashBoardControls::rightIndicatorClicked() {
    PlayEffect(indicatorSound);
    Show(rightIndicator, true);
    Show(LeftIndicator, false);
    Show(leftOn, true);
    Show(leftOff, false);
    Show(rightOn, false);
    Show(rightOff, true);
    Show(neutralOn, true);
    Show(neutralOff, false);
}

void DashBoardControls::rightIndicatorClickedStop() {
    StopSound(indicatorSound);
    Show(rightIndicator, false);
    Show(rightOn, true);
    Show(rightOff, false);
}

void DashBoardControls::neutralStart() {
    PlayEffect(indicatorSound);
    // Both go off first, so a lamp already lit by a single indicator is switched on anew together
    // with the other.
    Show(LeftIndicator, false);
    Show(rightIndicator, false);
    Show(LeftIndicator, true);
    Show(rightIndicator, true);
    Show(neutralOn, false);
    Show(neutralOff, true);
    // The single indicators' buttons go back to on, so a later press of either one takes over from
    // the hazard lights.
    Show(rightOn, true);
    Show(rightOff, false);
    Show(leftOn, true);
    Show(leftOff, false);
}

void DashBoardControls::neutralStop() {
    StopSound(indicatorSound);
    Show(LeftIndicator, false);
    Show(rightIndicator, false);
    Show(neutralOn, true);
    Show(neutralOff, false);
}

void DashBoardControls::frontLightClicked() {
    Show(frontLight, GameConstant::sceneChange == 1);
    Show(frontLIghtOn, false);
    Show(frontLIghtOff, true);
}

void DashBoardControls::frontLightoff() {
    Show(frontLight, false);
    Show(frontLIghtOff, false);
    Show(frontLIghtOn, true);
}

void DashBoardControls::lowBeem() {}

void DashBoardControls::highBeem() {
    eng::Log::Info("front light high");
}

void DashBoardControls::SeatBelt() {
    // The warning needs a stored CarSpeed above 1; at 1 or less the belt reminder just goes away.
    if (PrefKeys::CarSpeed.Get() > 1 && warningText) {
        warningText->gameObject().SetActive(true);
        if (auto* a = warningText->gameObject().GetComponent<eng::Animator>()) a->SetEnabled(true);
        warningText->text = "your expiernce points deducted becouase of seat belt -50 xp";
        Invoke("hideText", 2.5f);
    }
    // Ends the reminder started by playSeatBeltSound; hiding SeatBeltUI also keeps it from
    // starting again, as that method first checks that the object is visible.
    StopSound(indicatorSound);
    Show(SeatBeltUI, false);
}

void DashBoardControls::hideText() {
    if (!SR_REQUIRE(warningText)) return;
    warningText->text = "";
    warningText->gameObject().SetActive(false);
}

void DashBoardControls::playSeatBeltSound() {
    if (SeatBeltUI && SeatBeltUI->ActiveInHierarchy()) PlayEffect(indicatorSound);
}

void DashBoardControls::StartEngine() {
    PlayEffect(engineStartSound);
    ShowAll(controls);
    if (GameplayScript* gs = GameplayScript::gsh.Get()) gs->VehicleResume();
    if (SR_REQUIRE(engineStarUi)) {
        Hide(engineStarUi);
        if (auto* a = engineStarUi->GetComponent<eng::Animator>()) a->SetEnabled(false);
    }
    // Needs both level 1 and a stored flag still at 0, so later engine starts skip it.
    if (PrefKeys::Tutorial.Get() == 0 && levelNumber == 1) StartCoroutine(Tutorial());
}

eng::Routine DashBoardControls::Tutorial() {
    // Set before the wait, so another engine start in the meantime finds 1 and does not begin a
    // second run.
    PrefKeys::Tutorial.Set(1);
    co_await eng::Seconds(0.1);
}

void DashBoardControls::PlayoutANim() {
    if (SlidingMenu)
        if (auto* a = SlidingMenu->GetComponent<eng::Animator>()) {
            // The opposite flag is cleared first, so the two are not both true between the calls.
            a->SetBool("IsInAnim", false);
            a->SetBool("IsOutAnim", true);
        }
    // The buttons swap even when there is no sliding menu or it has no animator.
    Show(InButton, true);
    Show(OutButton, false);
    eng::Log::Info("out anim");
}

void DashBoardControls::PlayinANim() {
    if (SlidingMenu)
        if (auto* a = SlidingMenu->GetComponent<eng::Animator>()) {
            a->SetBool("IsOutAnim", false);
            a->SetBool("IsInAnim", true);
        }
    Show(InButton, false);
    Show(OutButton, true);
}
