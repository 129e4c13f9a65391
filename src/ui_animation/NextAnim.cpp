/*
 * Sets the "start" flag on the animators of screen elements and leaves the motion itself to those
 * animators. The play button comes from the MainMenuScript found in the scene; the other elements
 * are looked up by object name. PlayScrollSound plays a sound instead.
 */
#include "ui_animation/NextAnim.h"

#include <string_view>

#include "core/Describe.h"
#include "core/SoundGates.h"
#include "menus/main_menu/MainMenuScript.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Reflection.h"

void NextAnim::Describe(eng::Schema<NextAnim>& s) {
    SR_OPERATIONS(s, NextAnim, PlayAnim, CarSelectionAnim, RateAnim, LogoAnim, LikeButtonAnim,
                  NotNowButtonAnim, FeedbackButtonAnim, LevelSelectionSelectButton, rightleftbuttonanim,
                  LevelBackBtnanim, PlayScrollSound, MoreAnim);
}
SR_REGISTER_COMPONENT(NextAnim)

namespace {
// Accepts null, so callers can pass a lookup's result unchecked; an object without an Animator is
// left as it is.
void StartEntry(eng::GameObject* g) {
    if (!g) return;
    // Nothing here clears the flag again, so a repeated call changes nothing while it is still
    // true.
    if (auto* a = g->GetComponent<eng::Animator>()) a->SetBool("start", true);
}
void StartEntry(std::string_view name) {
    StartEntry(eng::GameObject::Find(name));
}
}  // namespace

void NextAnim::PlayAnim() {
    if (auto* m = eng::FindObjectOfType<MainMenuScript>()) StartEntry(m->PlayButton.Get());
}
void NextAnim::CarSelectionAnim() {
    StartEntry("carselection");
}
void NextAnim::RateAnim() {
    StartEntry("rate");
}
void NextAnim::LogoAnim() {
    StartEntry("RateLogo");
}
void NextAnim::LikeButtonAnim() {
    StartEntry("RateButton");
}
void NextAnim::NotNowButtonAnim() {
    StartEntry("NotnowButton");
}
void NextAnim::FeedbackButtonAnim() {
    StartEntry("FeedBackButton");
}
void NextAnim::LevelSelectionSelectButton() {
    StartEntry("Selectbutton");
}
void NextAnim::rightleftbuttonanim() {
    StartEntry("Left");
    StartEntry("Right");
}
void NextAnim::LevelBackBtnanim() {
    StartEntry("backButton");
}
void NextAnim::PlayScrollSound() {
    if (eng::GameObject* g = eng::GameObject::Find("ScrollSound"))
        PlayEffect(eng::Ref<eng::AudioSource>(g->GetComponent<eng::AudioSource>()));
}
void NextAnim::MoreAnim() {}
