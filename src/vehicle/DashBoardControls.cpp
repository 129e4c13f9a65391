#include "vehicle/DashBoardControls.h"

#include "core/GameConstant.h"
#include "level/GameplayScript.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Text.h"

void DashBoardControls::Describe(eng::Schema<DashBoardControls>& s) {
    s.Field("LeftIndicator", &DashBoardControls::LeftIndicator)
        .Field("leftOn", &DashBoardControls::leftOn)
        .Field("leftOff", &DashBoardControls::leftOff)
        .Field("rightIndicator", &DashBoardControls::rightIndicator)
        .Field("rightOn", &DashBoardControls::rightOn)
        .Field("rightOff", &DashBoardControls::rightOff)
        .Field("frontLight", &DashBoardControls::frontLight)
        .Field("indicatorSound", &DashBoardControls::indicatorSound)
        .Field("engineStartSound", &DashBoardControls::engineStartSound)
        .Field("engineStarUi", &DashBoardControls::engineStarUi)
        .Field("SeatBeltUI", &DashBoardControls::SeatBeltUI)
        .Field("neutralOn", &DashBoardControls::neutralOn)
        .Field("neutralOff", &DashBoardControls::neutralOff)
        .Field("controls", &DashBoardControls::controls)
        .Field("frontLIghtOn", &DashBoardControls::frontLIghtOn)
        .Field("frontLIghtOff", &DashBoardControls::frontLIghtOff)
        .Field("InButton", &DashBoardControls::InButton)
        .Field("OutButton", &DashBoardControls::OutButton)
        .Field("SlidingMenu", &DashBoardControls::SlidingMenu)
        .Field("warningText", &DashBoardControls::warningText)
        .Field("levelNumber", &DashBoardControls::levelNumber);
    s.Operation("LeftIndicatorClicked", &DashBoardControls::LeftIndicatorClicked)
        .Operation("LeftIndicatorStop", &DashBoardControls::LeftIndicatorStop)
        .Operation("rightIndicatorClicked", &DashBoardControls::rightIndicatorClicked)
        .Operation("rightIndicatorClickedStop", &DashBoardControls::rightIndicatorClickedStop)
        .Operation("neutralStart", &DashBoardControls::neutralStart)
        .Operation("neutralStop", &DashBoardControls::neutralStop)
        .Operation("frontLightClicked", &DashBoardControls::frontLightClicked)
        .Operation("frontLightoff", &DashBoardControls::frontLightoff)
        .Operation("lowBeem", &DashBoardControls::lowBeem)
        .Operation("highBeem", &DashBoardControls::highBeem)
        .Operation("SeatBelt", &DashBoardControls::SeatBelt)
        .Operation("hideText", &DashBoardControls::hideText)
        .Operation("playSeatBeltSound", &DashBoardControls::playSeatBeltSound)
        .Operation("StartEngine", &DashBoardControls::StartEngine)
        .Operation("PlayoutANim", &DashBoardControls::PlayoutANim)
        .Operation("PlayinANim", &DashBoardControls::PlayinANim);
}
SR_REGISTER_COMPONENT(DashBoardControls)

namespace {
void Show(const eng::Ref<eng::GameObject>& g, bool on) {
    if (g) g->SetActive(on);
}
void PlayEffect(const eng::Ref<eng::AudioSource>& a) {
    if (a && PlayerPrefTags::isMusicOn) a->Play();
}
void StopSound(const eng::Ref<eng::AudioSource>& a) {
    if (a) a->Stop();
}
eng::GameObject* FindIfEmpty(const eng::Ref<eng::GameObject>& g, const char* tag) {
    return g ? g.Get() : eng::GameObject::FindWithTag(tag);
}
}  // namespace

void DashBoardControls::Start() {
    LeftIndicator = FindIfEmpty(LeftIndicator, "BL_Indicator");
    rightIndicator = FindIfEmpty(rightIndicator, "BR_Indicator");
    frontLight = FindIfEmpty(frontLight, "FrontLight");
    Show(LeftIndicator, false);
    Show(rightIndicator, false);
    Show(frontLight, GameConstant::sceneChange == 1);
    levelNumber = eng::Prefs::GetInt("CurrentLevel", 1);
}

void DashBoardControls::LeftIndicatorClicked() {
    PlayEffect(indicatorSound);
    Show(LeftIndicator, true);
    Show(rightIndicator, false);
    Show(leftOn, false);
    Show(leftOff, true);
    Show(rightOn, true);
    Show(rightOff, false);
    Show(neutralOn, true);
    Show(neutralOff, false);
}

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
    Show(LeftIndicator, false);
    Show(rightIndicator, false);
    Show(LeftIndicator, true);
    Show(rightIndicator, true);
    Show(neutralOn, false);
    Show(neutralOff, true);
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
    if (eng::Prefs::GetFloat("CarSpeed", 0) > 1 && warningText) {
        warningText->gameObject().SetActive(true);
        if (auto* a = warningText->gameObject().GetComponent<eng::Animator>()) a->SetEnabled(true);
        warningText->text = "your expiernce points deducted becouase of seat belt -50 xp";
        Invoke("hideText", 2.5f);
    }
    StopSound(indicatorSound);
    Show(SeatBeltUI, false);
}

void DashBoardControls::hideText() {
    if (!warningText) return;
    warningText->text = "";
    warningText->gameObject().SetActive(false);
}

void DashBoardControls::playSeatBeltSound() {
    if (SeatBeltUI && SeatBeltUI->ActiveInHierarchy()) PlayEffect(indicatorSound);
}

void DashBoardControls::StartEngine() {
    PlayEffect(engineStartSound);
    for (auto& c : controls) Show(c, true);
    if (GameplayScript* gs = GameplayScript::gsh; gs && gs->BUS)
        if (auto* rb = gs->BUS->GetComponent<eng::Rigidbody>()) rb->SetIsKinematic(false);
    if (engineStarUi) {
        engineStarUi->SetActive(false);
        if (auto* a = engineStarUi->GetComponent<eng::Animator>()) a->SetEnabled(false);
    }
    if (eng::Prefs::GetInt("Tutorial", 0) == 0 && levelNumber == 1) StartCoroutine(Tutorial());
}

eng::Routine DashBoardControls::Tutorial() {
    eng::Prefs::SetInt("Tutorial", 1);
    co_await eng::Seconds(0.1);
}

void DashBoardControls::PlayoutANim() {
    if (SlidingMenu)
        if (auto* a = SlidingMenu->GetComponent<eng::Animator>()) {
            a->SetBool("IsInAnim", false);
            a->SetBool("IsOutAnim", true);
        }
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
