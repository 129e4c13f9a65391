#pragma once
// A sound on a scene object: a clip, volume, pitch and loop, played, paused and stopped by
// the game. Its time runs in real seconds (times pitch): the game's pause at time scale 0.01
// leaves sounds going. A non-looping source stops playing once its clip has run its length.
// Disabling the source or hiding its object stops it.
#include <cstdint>
#include <string>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/TypeInfo.h"

namespace eng {

class AudioService;

class AudioSource : public Behaviour {
  public:
    AudioSource() = default;
    AudioSource(const AudioSource& o);  // designer state only; a copy starts silent
    ~AudioSource() override;

    AssetRef<AudioClip> clip;   // what Play plays (asset name)
    float pitch = 1.f;          // playback rate, 0.05..4; also how fast time runs
    bool loop = false;          // start again at the end of the clip
    bool playOnAwake = false;   // Play each time the source is enabled
    bool mute = false;          // plays on, unheard
    float spatialBlend = 0.f;   // 0..1: 0 = same volume everywhere, 1 = fades with listener distance
    float minDistance = 1.f;    // units: full volume within this distance of the listener
    float maxDistance = 500.f;  // units: silent beyond (linear fade in between)

    float Volume() const { return volume_; }
    void SetVolume(float v);  // clamped to 0..1
    AudioClip* Clip() const { return clip.Get(); }
    // A different clip stops what is playing (as on a phone engine); the same clip changes nothing.
    void SetClip(const std::string& name);
    void SetClip(const AssetRef<AudioClip>& c) { SetClip(c.name); }

    void Play();  // from the start, replacing what plays
    void Stop();  // also ends one-shots on this source
    void Pause();
    void UnPause();
    // Plays the clip once over whatever plays, at volume × volumeScale; IsPlaying ignores it.
    void PlayOneShot(AudioClip* oneShot, float volumeScale = 1.f);
    void PlayOneShot(const std::string& clipName, float volumeScale = 1.f);

    bool IsPlaying() const { return playing_ && !paused_; }
    bool IsPaused() const { return playing_ && paused_; }
    float Time() const { return float(time_); }  // seconds into the clip

    static void Describe(Schema<AudioSource>& s);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class AudioService;
    AudioService* Service() const;
    bool CanPlay(const char* what) const;
    void EndVoice(bool now);

    float volume_ = 1.f;  // 0..1

    // Playback, never copied.
    bool playing_ = false;
    bool paused_ = false;
    double time_ = 0;
    double length_ = 0;
    std::string playingClip_;
    VoiceId voice_ = 0;
    std::int64_t startFrame_ = -1;
    float pushedVolume_ = -1;
    float pushedPitch_ = 1;
    float pushedPan_ = 0;
    bool pushedLoop_ = false;
    bool registered_ = false;
    AudioService* service_ = nullptr;  // set when first enabled; outlives every object
};

}  // namespace eng
