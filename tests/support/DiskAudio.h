#pragma once
// The real mixer's output, recorded: SDL's disk driver writes what the mixer sounds to a file
// (signed 16-bit stereo at 44.1 kHz) as it plays, so a test can tell whether anything sounded
// and when. These machines have no sound card; the disk driver needs none.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

namespace test_support {

// Sets environment variables for one test and puts the old values back.
class EnvOverride {
  public:
    void Set(const char* name, const std::string& value) {
        const char* old = std::getenv(name);
        saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        setenv(name, value.c_str(), 1);
    }
    ~EnvOverride() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second)
                setenv(it->first.c_str(), it->second->c_str(), 1);
            else
                unsetenv(it->first.c_str());
        }
    }

  private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// Routes the next audio device to a file under the temporary folder, removed at the end.
class DiskAudio {
  public:
    static constexpr std::uintmax_t kBytesPerSecond = 44100 * 2 * 2;

    explicit DiskAudio(const std::string& tag) {
        file = std::filesystem::temp_directory_path() /
               ("sr_disk_audio_" + tag + "_" + std::to_string(::getpid()) + ".raw");
        std::filesystem::remove(file);
        env.Set("SDL_AUDIODRIVER", "disk");
        env.Set("SDL_DISKAUDIOFILE", file.string());
    }
    ~DiskAudio() { std::filesystem::remove(file); }

    // Bytes written so far.
    std::uintmax_t Size() const {
        return std::filesystem::exists(file) ? std::filesystem::file_size(file) : 0;
    }
    // The samples between two byte offsets (whole samples).
    std::vector<std::int16_t> Samples(std::uintmax_t from = 0, std::uintmax_t to = UINTMAX_MAX) const {
        std::ifstream in(file, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        to = std::min<std::uintmax_t>(to, bytes.size());
        std::vector<std::int16_t> out;
        for (std::uintmax_t i = from & ~std::uintmax_t(1); i + 1 < to; i += 2)
            out.push_back(std::int16_t(std::uint8_t(bytes[i]) | std::uint8_t(bytes[i + 1]) << 8));
        return out;
    }
    // Loudest sample between two byte offsets.
    int Loudest(std::uintmax_t from = 0, std::uintmax_t to = UINTMAX_MAX) const {
        int loudest = 0;
        for (std::int16_t v : Samples(from, to)) loudest = std::max(loudest, std::abs(int(v)));
        return loudest;
    }

    EnvOverride env;
    std::filesystem::path file;
};

}  // namespace test_support
