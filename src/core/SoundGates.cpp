/*
 * Starts and stops audio sources behind a null check and, where one applies, the matching setting,
 * which is read only at the moment of the call.
 */
#include "core/SoundGates.h"

#include "core/GameConstant.h"
#include "platform/audio/AudioSource.h"

void PlayEffect(const eng::Ref<eng::AudioSource>& a) {
    if (a && PlayerPrefTags::isMusicOn) a->Play();
}

void PlayBackground(const eng::Ref<eng::AudioSource>& a) {
    if (a && PlayerPrefTags::isSoundOn) a->Play();
}

void PlayBackground(const eng::Ref<eng::AudioSource>& a, const std::string& clip, float volume) {
    if (!a || !PlayerPrefTags::isSoundOn) return;
    a->SetClip(clip);
    // A negative volume, the default, keeps the source's own; 0 is applied.
    if (volume >= 0) a->SetVolume(volume);
    a->Play();
}

void PlayIgnoringSettings(const eng::Ref<eng::AudioSource>& a) {
    if (a) a->Play();
}

void StopSound(const eng::Ref<eng::AudioSource>& a) {
    if (a) a->Stop();
}
