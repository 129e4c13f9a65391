#pragma once
// Fades the engine sound in while the body moves and out while it stands.
#include "platform/core/Engine.h"

namespace eng {
class AudioSource;
}

class BusEngineSoundHandler : public eng::Behaviour {
  public:
    eng::Ref<eng::AudioSource> busEngineSound;
    float speed = 0;  // units/s, recorded every frame

    static void Describe(eng::Schema<BusEngineSoundHandler>& s);
    void Update() override;
};
