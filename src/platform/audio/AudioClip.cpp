/*
 * Turns clip names or files into 16-bit samples. A name is checked and resolved to a path by
 * ResolveName, then LoadFile picks the way in: a WAV is read and decoded at once, while a
 * compressed file whose header gives a length becomes a clip right away and decodes on a worker.
 * Samples() is where the two meet, since it collects the worker's result on first use. The asset
 * loader is installed during static initialization and again by SetDirectory.
 */
#include "platform/audio/AudioClip.h"
#include "platform/core/AssetRoot.h"
#include "platform/device/AssetFiles.h"

#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "platform/audio/CompressedAudio.h"
#include "platform/audio/WavFile.h"
#include "platform/core/Log.h"

namespace eng {

namespace {
// Atomic, so clips made on different threads still get different serials; counting starts at 1, so
// 0 is not handed out.
std::atomic<std::uint64_t> g_nextSerial{1};

// A function-local static is built on first use, so it is ready even when another file's static
// initialization asks for it.
std::string& DirectoryRef() {
    static std::string dir = AssetRoot() + "/audio";
    return dir;
}

// The size test comes first because s.size() - n would wrap around for a string shorter than the
// suffix. Case matters.
bool EndsWith(const std::string& s, const char* suffix) {
    size_t n = std::char_traits<char>::length(suffix);
    return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}

// Slashes, backslashes and colons fall outside the allowed set, so a name cannot carry a path.
// "door.open" passes; ".door", "a..b" and "sfx/door" do not.
bool PlainName(const std::string& name) {
    if (name.empty() || name.size() > 128 || name[0] == '.') return false;
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                  c == '-' || c == '.' || c == ' ';
        if (!ok) return false;
    }
    return name.find("..") == std::string::npos;
}

std::unique_ptr<AudioClip> LoadByName(const std::string& name, std::string& error) {
    std::string path = AudioClip::ResolveName(name, error);
    if (path.empty()) return nullptr;
    return AudioClip::LoadFile(path, name, error);
}

// The variable exists only for its initializer, which installs the loader; its value is not read.
[[maybe_unused]] const bool g_loaderInstalled = [] {
    Assets<AudioClip>::kindName = "audio clip";
    Assets<AudioClip>::SetLoader(LoadByName);
    return true;
}();
}  // namespace

// Members are initialized in declaration order, so frames_ is worked out from samples before
// samples_ moves them away. Raising channels to at least 1 keeps that division valid.
AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples)
    : name_(std::move(name)),
      sampleRate_(sampleRate),
      channels_(channels < 1 ? 1 : channels),
      frames_(samples.size() / size_t(channels_)),
      samples_(std::move(samples)),
      serial_(g_nextSerial++) {}

// Decoding starts here, not at the first Samples() call. A future from std::async waits in its
// destructor, so destroying a clip that was not yet read blocks until its decode is done.
AudioClip::AudioClip(std::string name, int sampleRate, int channels, size_t frames,
                     std::function<std::vector<std::int16_t>()> decode)
    : name_(std::move(name)),
      sampleRate_(sampleRate),
      channels_(channels < 1 ? 1 : channels),
      frames_(frames),
      pending_(std::async(std::launch::async, std::move(decode))),
      serial_(g_nextSerial++) {}

const std::vector<std::int16_t>& AudioClip::Samples() const {
    // Several threads may ask at once: one takes the result and the others wait for it. A clip
    // built from ready samples has no valid future and leaves at once.
    std::call_once(decoded_, [this] {
        if (!pending_.valid()) return;
        samples_ = pending_.get();
        // The header's length holds, so what was told of the clip before stays true.
        samples_.resize(frames_ * size_t(channels_), 0);
    });
    return samples_;
}

std::unique_ptr<AudioClip> AudioClip::Tone(std::string name, float seconds, float hz, int sampleRate) {
    // Adding 0.5 rounds to the nearest frame: 0.5 s at 22050 Hz gives 11025. A negative length
    // gives an empty clip.
    size_t n = size_t(std::max(0.f, seconds) * float(sampleRate) + 0.5f);
    std::vector<std::int16_t> s(n);
    for (size_t i = 0; i < n; ++i)
        s[i] = std::int16_t(12000 * std::sin(6.2831853 * hz * double(i) / sampleRate));
    return std::make_unique<AudioClip>(std::move(name), sampleRate, 1, std::move(s));
}

std::unique_ptr<AudioClip> AudioClip::LoadFile(const std::string& path, const std::string& name,
                                               std::string& error) {
    int rate = 0, channels = 0;
    std::vector<std::int16_t> samples;
    if (EndsWith(path, ".wav") || EndsWith(path, ".WAV")) {
        std::string file;
        if (!assets::ReadFile(path, file, error)) return nullptr;
        std::vector<std::uint8_t> bytes(file.begin(), file.end());
        if (!ReadWav(bytes, rate, channels, samples, error)) {
            error = path + ": " + error;
            return nullptr;
        }
        return std::make_unique<AudioClip>(name, rate, channels, std::move(samples));
    }
    size_t frames = 0;
    // Kept apart from error, because a failed probe is not final: the full decode below may still
    // succeed or give its own reason.
    std::string probeError;
    if (ProbeCompressedAudio(path, rate, channels, frames, probeError)) {
        // Path and name are captured by value, since the worker can outlive this call and its
        // references.
        auto decode = [path, name] {
            int r = 0, c = 0;
            std::vector<std::int16_t> s;
            std::string e;
            if (!DecodeCompressedAudio(path, r, c, s, e)) {
                Log::Warning("audio clip '" + name + "': " + path + ": " + e + "; it plays as silence");
                // Half-decoded samples are dropped; Samples() then fills the whole header length
                // with zeros.
                s.clear();
            }
            return s;
        };
        return std::make_unique<AudioClip>(name, rate, channels, frames, std::move(decode));
    }
    // A header without a length (or a broken one): decoded here, which also gives the reason.
    if (!DecodeCompressedAudio(path, rate, channels, samples, error)) {
        error = path + ": " + error;
        return nullptr;
    }
    return std::make_unique<AudioClip>(name, rate, channels, std::move(samples));
}

void AudioClip::SetDirectory(std::string dir) {
    DirectoryRef() = std::move(dir);
    Assets<AudioClip>::SetLoader(LoadByName);  // forgets names that failed in the old place
}

const std::string& AudioClip::Directory() {
    return DirectoryRef();
}

std::string AudioClip::ResolveName(const std::string& name, std::string& error) {
    if (!PlainName(name)) {
        error = "not a plain clip name";
        return {};
    }
    namespace fs = std::filesystem;
    fs::path dir(Directory());
    std::error_code ec;
    // A name with an extension is tried only as written. Without one, "warning" tries warning.wav
    // and then warning.ogg, so the WAV wins when both exist. The error_code overload makes a file
    // system failure count as not found instead of throwing.
    if (EndsWith(name, ".wav") || EndsWith(name, ".ogg")) {
        if (fs::is_regular_file(dir / name, ec)) return (dir / name).string();
    } else {
        for (const char* ext : {".wav", ".ogg"})
            if (fs::is_regular_file(dir / (name + ext), ec)) return (dir / (name + ext)).string();
    }
    error = "no such file in " + dir.string();
    return {};
}

}  // namespace eng
