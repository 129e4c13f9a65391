#pragma once
// Real playback through SDL2_mixer: one mixer channel per voice, looping, live volume,
// pause and stereo place. Pitch is applied when a voice starts (the clip is resampled once per
// pitch and kept); a voice whose pitch changes while it plays goes over to a channel effect
// that reads the clip at a variable rate, so an engine's note glides without steps.
// When no sound device opens, SDL's dummy driver takes over and the game goes on silent,
// with one log line.
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioBackend.h"

struct Mix_Chunk;

namespace eng {

class SdlMixerBackend : public AudioBackend {
  public:
    // Never fails: a device that cannot open gives a silent backend.
    static std::unique_ptr<SdlMixerBackend> Open();
    ~SdlMixerBackend() override;
    SdlMixerBackend(const SdlMixerBackend&) = delete;

    std::string Name() const override { return driver_; }
    bool Audible() const override { return open_ && driver_ != "dummy"; }
    bool IsOpen() const { return open_; }
    int Channels() const { return int(owner_.size()); }
    int PlayingChannels() const;  // what the mixer still sounds, released tails included
    int Voices() const { return int(voices_.size()); }  // voices the model holds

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
    SdlMixerBackend() = default;
    bool TryOpen(std::string& error);
    Mix_Chunk* ChunkFor(const AudioClip& clip, float pitch);
    int FreeChannel();

    struct Stream;
    struct Voice {
        int channel = -1;
        Mix_Chunk* chunk = nullptr;
        const AudioClip* clip = nullptr;
        float pitch = 1;
        std::uint32_t startedMs = 0;
        Stream* stream = nullptr;  // owned by the channel's effect once it streams
        bool loopStarted = false;  // the channel was started to loop forever
        bool wantLoop = false;
        bool paused = false;
    };
    bool open_ = false;
    bool allPaused_ = false;
    std::string driver_ = "none";
    VoiceId last_ = 0;
    std::unordered_map<VoiceId, Voice> voices_;
    std::vector<VoiceId> owner_;  // per channel; 0 = free once the channel has gone quiet
    std::map<std::pair<std::uint64_t, int>, Mix_Chunk*> chunks_;  // (clip serial, pitch × 100)
    Mix_Chunk* silence_ = nullptr;  // what a streaming channel plays under its effect
    std::vector<std::uint8_t> silenceBytes_;
    int deviceRate_ = 44100, deviceChannels_ = 2;
};

}  // namespace eng
