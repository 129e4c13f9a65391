#pragma once
// What makes sound: the audio service drives one backend per engine. The model (sources,
// their time, looping, volume, the listener) lives in the service; a backend only starts,
// changes and ends voices. NullAudioBackend is the headless default; SdlMixerBackend plays.
#include <cstdint>
#include <string>

namespace eng {

class AudioClip;

using VoiceId = std::uint32_t;  // 0: no voice

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    virtual std::string Name() const = 0;
    // True when voices really reach a device (false when silent or headless).
    virtual bool Audible() const = 0;

    // volume 0..1 is what the listener hears (source volume, mute, listener, distance).
    virtual VoiceId Start(const AudioClip& clip, float volume, float pitch, bool loop) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual void SetLoop(VoiceId voice, bool loop) = 0;
    virtual void SetPaused(VoiceId voice, bool paused) = 0;
    // Live changes of a playing voice: its rate (an engine revving) and its place left or
    // right of the listener (-1 left .. 1 right). Backends that cannot leave them as started.
    virtual void SetPitch(VoiceId /*voice*/, float /*pitch*/) {}
    virtual void SetPan(VoiceId /*voice*/, float /*pan*/) {}
    // Ends the voice now.
    virtual void Stop(VoiceId voice) = 0;
    // The model has played the clip to its end: a non-looping voice may finish its last
    // samples, a voice still set to loop ends now.
    virtual void Release(VoiceId voice) = 0;
    // Everything holds while the game is covered (a full-screen advert) and goes on after.
    virtual void SetAllPaused(bool paused) = 0;
    // Once per frame on the main thread.
    virtual void Update() {}
};

}  // namespace eng
