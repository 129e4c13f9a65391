#pragma once
// The headless backend: voices exist only as numbers. What was played is in the AudioRecorder.
#include <set>

#include "platform/audio/AudioBackend.h"

namespace eng {

class NullAudioBackend : public AudioBackend {
  public:
    std::string Name() const override { return "none"; }
    bool Audible() const override { return false; }
    VoiceId Start(const AudioClip&, float, float, bool) override {
        live_.insert(++last_);
        return last_;
    }
    void SetVolume(VoiceId, float) override {}
    void SetLoop(VoiceId, bool) override {}
    void SetPaused(VoiceId, bool) override {}
    void Stop(VoiceId v) override { live_.erase(v); }
    void Release(VoiceId v) override { live_.erase(v); }
    void SetAllPaused(bool) override {}
    size_t LiveVoices() const { return live_.size(); }

  private:
    VoiceId last_ = 0;
    std::set<VoiceId> live_;
};

}  // namespace eng
