#pragma once
// The ears of the scene, usually on the camera. Without an enabled listener nothing is heard
// (sounds still play and are recorded as unheard); distance fading measures from it.
#include "platform/core/Component.h"
#include "platform/core/TypeInfo.h"

namespace eng {

class AudioListener : public Behaviour {
  public:
    AudioListener() = default;
    AudioListener(const AudioListener& o) : Behaviour(o) {}

    static void Describe(Schema<AudioListener>&) {}
    void OnEnable() override;
    void OnDisable() override;

  private:
    bool registered_ = false;
};

}  // namespace eng
