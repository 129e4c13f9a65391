#pragma once
// The headless backend: voices exist only as numbers. What was played is in the AudioRecorder.
#include <algorithm>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace eng {

class NullAudioBackend : public AudioBackend {
  public:
    std::string Name() const override { return "none"; }
    bool Audible() const override { return false; }
    VoiceId Start(const AudioClip&, float, float, bool) override {
        live_.push_back(++last_);
        return last_;
    }
    void SetVolume(VoiceId, float) override {}
    void SetLoop(VoiceId, bool) override {}
    void SetPaused(VoiceId, bool) override {}
    void Stop(VoiceId v) override { Drop(v); }
    void Release(VoiceId v) override { Drop(v); }
    void SetAllPaused(bool) override {}
    size_t LiveVoices() const { return live_.size(); }

  private:
    // A list, not a set: a sound played allocates nothing once the list has grown.
    void Drop(VoiceId v) {
        auto it = std::find(live_.begin(), live_.end(), v);
        if (it == live_.end()) return;
        *it = live_.back();
        live_.pop_back();
    }
    VoiceId last_ = 0;
    std::vector<VoiceId> live_;
};

}  // namespace eng
