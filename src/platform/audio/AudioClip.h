#pragma once
// A sound as decoded samples: what an AudioSource plays. Clips are named assets: scene data
// says "clip": "warning" and the loader reads assets/audio/warning.wav (or .ogg) on first use.
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/core/Asset.h"

namespace eng {

class AudioClip {
  public:
    // samples holds frames of `channels` interleaved signed 16-bit values.
    AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples);
    // A clip whose length is known from its header and whose samples `decode` makes on a worker
    // thread; Samples() waits for them the first time (a long piece of music then costs nothing
    // on the way to the first frame). A decode that fails mid-way leaves silence.
    AudioClip(std::string name, int sampleRate, int channels, size_t frames,
              std::function<std::vector<std::int16_t>()> decode);
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& Name() const { return name_; }
    int SampleRate() const { return sampleRate_; }
    int Channels() const { return channels_; }
    size_t Frames() const { return frames_; }
    float Length() const { return sampleRate_ > 0 ? float(double(Frames()) / sampleRate_) : 0.f; }
    const std::vector<std::int16_t>& Samples() const;
    // Distinct for every clip made in this process, so backends can cache by it safely.
    std::uint64_t Serial() const { return serial_; }

    // A clip of `seconds` of a sine tone (tests, placeholders).
    static std::unique_ptr<AudioClip> Tone(std::string name, float seconds, float hz = 440.f,
                                           int sampleRate = 22050);

    // Reads a WAV (PCM, 8 or 16 bit, mono or stereo) or an OGG Vorbis file.
    static std::unique_ptr<AudioClip> LoadFile(const std::string& path, const std::string& name,
                                               std::string& error);

    // Where the asset loader looks for clips by name. Default: the source tree's assets/audio.
    static void SetDirectory(std::string dir);
    static const std::string& Directory();
    // The path a clip name stands for, or an empty string (and an error) when the name is not a
    // plain file name or no such file exists. Names come from scene data, so they never leave
    // the directory.
    static std::string ResolveName(const std::string& name, std::string& error);

  private:
    std::string name_;
    int sampleRate_;
    int channels_;
    size_t frames_;
    mutable std::vector<std::int16_t> samples_;
    mutable std::future<std::vector<std::int16_t>> pending_;
    mutable std::once_flag decoded_;
    std::uint64_t serial_;
};

}  // namespace eng
