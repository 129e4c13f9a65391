/*
 * Keeps the service's list of enabled listeners in step with this component; the earliest one
 * still enabled hears, and the next takes over when it leaves.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioService.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"

namespace eng {

SR_REGISTER_COMPONENT(AudioListener)

void AudioListener::OnEnable() {
    gameObject().GetEngine().Get<AudioService>().AddListener(*this);
    registered_ = true;
}

void AudioListener::OnDisable() {
    if (registered_) gameObject().GetEngine().Get<AudioService>().RemoveListener(*this);
    registered_ = false;
}

}  // namespace eng
