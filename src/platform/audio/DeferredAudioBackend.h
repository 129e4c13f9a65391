#pragma once
// Opens a backend on a worker thread and stands in for it until it is there, so that opening
// the sound device (a tenth of a second or more, longer when no card answers) is not on the
// way to the first frame. Voices started meanwhile are kept with their last volume, loop and
// pause state and start on the device once it is open; a voice stopped before that never
// sounds. The stand-in hands out its own voice ids throughout and maps them.
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/audio/AudioBackend.h"

namespace eng {

class DeferredAudioBackend : public AudioBackend {
  public:
    using Opener = std::function<std::unique_ptr<AudioBackend>()>;
    explicit DeferredAudioBackend(Opener open);
    ~DeferredAudioBackend() override;  // waits for the opening to end
    DeferredAudioBackend(const DeferredAudioBackend&) = delete;

    std::string Name() const override;
    bool Audible() const override;
    // True once the real backend has taken over (checked, and taken over, by Update).
    bool Open() const { return real_ != nullptr; }
    // Waits for the worker, then takes over (tests; the game lets Update notice).
    void WaitOpen();

    VoiceId Start(const AudioClip& clip, float volume, float pitch, bool loop) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetLoop(VoiceId voice, bool loop) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void SetPitch(VoiceId voice, float pitch) override;
    void SetPan(VoiceId voice, float pan) override;
    void Stop(VoiceId voice) override;
    void Release(VoiceId voice) override;
    void SetAllPaused(bool paused) override;
    void Update() override;

  private:
    struct Voice {
        VoiceId real = 0;  // 0 while the device is not open yet
        const AudioClip* clip = nullptr;
        float volume = 1, pitch = 1, pan = 0;
        bool loop = false, paused = false;
    };
    void TakeOver();
    Voice* Find(VoiceId voice);
    template <class T>
    void Set(VoiceId voice, T Voice::*field, T value, void (AudioBackend::*pass)(VoiceId, T));

    std::future<std::unique_ptr<AudioBackend>> opening_;
    std::unique_ptr<AudioBackend> real_;
    std::unordered_map<VoiceId, Voice> voices_;
    VoiceId last_ = 0;
    bool allPaused_ = false;
};

}  // namespace eng
