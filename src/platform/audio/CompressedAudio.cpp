#include "platform/audio/CompressedAudio.h"

#include <vorbis/vorbisfile.h>

#include <memory>

namespace eng {

namespace {
// A long clip would be a mistake in this game (and a hostile file could claim hours).
constexpr size_t kMaxFrames = size_t(10) * 60 * 48000;

struct FileCloser {
    void operator()(OggVorbis_File* f) const {
        ov_clear(f);
        delete f;
    }
};

// Opens the file and checks its header; null with a reason when it is not a clip of ours.
std::unique_ptr<OggVorbis_File, FileCloser> OpenVorbis(const std::string& path, std::string& error) {
    auto* raw = new OggVorbis_File();
    if (int r = ov_fopen(path.c_str(), raw); r != 0) {
        delete raw;
        error = r == OV_ENOTVORBIS ? "not an Ogg Vorbis file"
                                   : "cannot open (Ogg Vorbis error " + std::to_string(r) + ")";
        return nullptr;
    }
    std::unique_ptr<OggVorbis_File, FileCloser> file(raw);
    const vorbis_info* info = ov_info(file.get(), -1);
    if (!info || info->rate < 1000 || info->rate > 192000 || info->channels < 1) {
        error = "unsupported sample rate or channel count";
        return nullptr;
    }
    return file;
}
}  // namespace

bool ProbeCompressedAudio(const std::string& path, int& sampleRate, int& channels, size_t& frames,
                          std::string& error) {
    auto file = OpenVorbis(path, error);
    if (!file) return false;
    const vorbis_info* info = ov_info(file.get(), -1);
    const ogg_int64_t total = ov_pcm_total(file.get(), -1);
    if (total <= 0) {
        error = "no audio decoded";
        return false;
    }
    if (size_t(total) > kMaxFrames) {
        error = "longer than 10 minutes";
        return false;
    }
    sampleRate = int(info->rate);
    channels = info->channels >= 2 ? 2 : 1;
    frames = size_t(total);
    return true;
}

bool DecodeCompressedAudio(const std::string& path, int& sampleRate, int& channels,
                           std::vector<std::int16_t>& samples, std::string& error) {
    auto file = OpenVorbis(path, error);
    if (!file) return false;
    const vorbis_info* info = ov_info(file.get(), -1);
    sampleRate = int(info->rate);
    const int inChannels = info->channels;
    channels = inChannels >= 2 ? 2 : 1;
    samples.clear();
    if (ogg_int64_t total = ov_pcm_total(file.get(), -1); total > 0 && size_t(total) <= kMaxFrames)
        samples.reserve(size_t(total) * size_t(channels));
    std::vector<std::int16_t> chunk(4096 * size_t(inChannels));
    int section = 0;
    for (;;) {
        long got = ov_read(file.get(), reinterpret_cast<char*>(chunk.data()), int(chunk.size() * 2), 0, 2, 1,
                           &section);
        if (got == OV_HOLE) continue;  // a gap in the stream: go on with what follows
        if (got < 0) {
            error = "broken Ogg Vorbis data";
            return false;
        }
        if (got == 0) break;
        const size_t frames = size_t(got) / (2 * size_t(inChannels));
        // The game's clips are mono or stereo; more channels keep the first two.
        for (size_t f = 0; f < frames; ++f)
            for (int c = 0; c < channels; ++c) samples.push_back(chunk[f * size_t(inChannels) + size_t(c)]);
        if (samples.size() / size_t(channels) > kMaxFrames) {
            error = "longer than 10 minutes";
            return false;
        }
    }
    if (samples.empty()) {
        error = "no audio decoded";
        return false;
    }
    return true;
}

}  // namespace eng
