#pragma once
// The player's two sound settings, applied in one place. Clicks and one-shot effects play only
// while PlayerPrefTags::isMusicOn; background tracks and ambience only while
// PlayerPrefTags::isSoundOn. Stopping is never gated, so a sound started before the player
// switched it off can still be stopped.
#include <string>

#include "platform/core/Object.h"

namespace eng {
class AudioSource;
}

void PlayEffect(const eng::Ref<eng::AudioSource>& a);
void PlayBackground(const eng::Ref<eng::AudioSource>& a);
// Puts the clip on the source (and the volume, when given) and plays it, all only while
// background sound is on.
void PlayBackground(const eng::Ref<eng::AudioSource>& a, const std::string& clip, float volume = -1);
// The few sounds that play whatever the settings say (the rain).
void PlayIgnoringSettings(const eng::Ref<eng::AudioSource>& a);
void StopSound(const eng::Ref<eng::AudioSource>& a);
