#pragma once
// The engine as the player hears it while it runs: the note rises with the road speed and
// grows louder with it. It has a source of its own, made at start on a child of the engine
// sound object that BusEngineSoundHandler fades (that fade stays as it is, slow and nearly
// silent); hiding the engine sounds (AllEngineSounds at a failure) silences this one too. It
// starts when the level has released the vehicle (the engine start), or at once for traffic
// (startsWithLevel false), and, being ambience, plays only while sound is on. The speed is
// the object's own movement, so kinematic traffic on its waypoints revs as well.
#include <string>

#include "platform/core/Engine.h"

namespace eng {
class AudioSource;
}

class EngineRevs : public eng::Behaviour {
  public:
    std::string clip = "engine_hum";
    float idlePitch = 0.8f;   // standing
    float topPitch = 1.9f;    // at the vehicle's top speed
    float idleVolume = 0.5f;  // standing, 0..1
    float fullVolume = 0.9f;  // at top speed
    float topSpeed = 0;       // km/h; 0: the vehicle controller's top speed
    float spatialBlend = 0.5f;
    float minDistance = 15;   // full volume within
    float maxDistance = 150;  // silent beyond
    bool startsWithLevel = true;

    static void Describe(eng::Schema<EngineRevs>& s);
    void Start() override;
    void Update() override;
    eng::AudioSource* Source() const { return source_.Get(); }

  private:
    eng::Ref<eng::AudioSource> source_;
    bool running_ = false;
    eng::Vector3 last_{0};
    float kmh_ = 0;  // smoothed
};
