/*
 * Plays the sound held by the live main menu controller, otherwise nothing.
 */
#include "ui_animation/Swoosh.h"

#include "menus/main_menu/MainMenuScript.h"
#include "platform/audio/AudioSource.h"

void PlaySwoosh() {
    MainMenuScript* m = MainMenuScript::mms.Get();
    if (!m) return;
    if (eng::AudioSource* a = m->whooshsound.Get()) a->Play();
}
