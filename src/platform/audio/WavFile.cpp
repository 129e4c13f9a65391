/*
 * Converts between WAV bytes and 16-bit samples. ReadWav walks the chunks until it meets the data,
 * which it interprets by the fmt chunk that came before; WriteWav puts a fixed 44-byte header in
 * front of the samples. Both build numbers byte by byte, low byte first, so the result does not
 * depend on the machine's byte order.
 */
#include "platform/audio/WavFile.h"

#include <cstring>

namespace eng {

namespace {
// The top byte is widened before the shift, as 0x80 or more would not fit a signed int. The caller
// makes sure four bytes are there.
std::uint32_t U32(const std::uint8_t* p) {
    return p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t(p[3]) << 24;
}
std::uint16_t U16(const std::uint8_t* p) {
    return std::uint16_t(p[0] | p[1] << 8);
}
void Put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(std::uint8_t(v >> (8 * i)));
}
void PutTag(std::vector<std::uint8_t>& b, const char* tag) {
    for (const char* c = tag; *c; ++c) b.push_back(std::uint8_t(*c));
}
void Put16(std::vector<std::uint8_t>& b, std::uint16_t v) {
    b.push_back(std::uint8_t(v));
    b.push_back(std::uint8_t(v >> 8));
}
}  // namespace

// On failure sampleRate and channels may already have been overwritten.
bool ReadWav(const std::vector<std::uint8_t>& bytes, int& sampleRate, int& channels,
             std::vector<std::int16_t>& samples, std::string& error) {
    const size_t n = bytes.size();
    const std::uint8_t* b = bytes.data();
    if (n < 12 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0) {
        error = "not a RIFF/WAVE file";
        return false;
    }
    int format = 0, bits = 0;
    channels = 0;
    sampleRate = 0;
    bool haveFmt = false;
    size_t at = 12;
    while (at + 8 <= n) {
        const std::uint8_t* chunk = b + at;
        size_t size = U32(chunk + 4);
        size_t body = at + 8;
        // Compared by subtraction, which cannot wrap because the loop has checked that body is
        // within n; body + size could where size_t has 32 bits.
        if (size > n - body) {
            // A truncated data chunk still plays what is there; a truncated header does not.
            if (std::memcmp(chunk, "data", 4) != 0) {
                error = "truncated chunk";
                return false;
            }
            size = n - body;
        }
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16) {
                error = "short fmt chunk";
                return false;
            }
            format = U16(b + body);
            channels = U16(b + body + 2);
            sampleRate = int(U32(b + body + 4));
            bits = U16(b + body + 14);
            // The sub-format's first two bytes, at offset 24, hold the real format code, hence the
            // need for 26 bytes.
            if (format == 0xFFFE && size >= 26) format = U16(b + body + 24);  // extensible: sub-format
            haveFmt = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFmt) {
                error = "data before fmt chunk";
                return false;
            }
            if (format != 1) {
                error = "not PCM (format " + std::to_string(format) + ")";
                return false;
            }
            if (channels < 1 || channels > 2) {
                error = std::to_string(channels) + " channels (1 or 2 supported)";
                return false;
            }
            if (sampleRate < 1000 || sampleRate > 192000) {
                error = "sample rate " + std::to_string(sampleRate) + " out of range";
                return false;
            }
            const std::uint8_t* d = b + body;
            samples.clear();
            if (bits == 16) {
                samples.resize(size / 2);
                for (size_t i = 0; i < samples.size(); ++i) samples[i] = std::int16_t(U16(d + 2 * i));
            } else if (bits == 8) {
                samples.resize(size);
                // 8-bit samples are unsigned around 128: 0 becomes -32768, 128 becomes 0 and 255
                // becomes 32512.
                for (size_t i = 0; i < size; ++i) samples[i] = std::int16_t((int(d[i]) - 128) << 8);
            } else {
                error = std::to_string(bits) + "-bit samples (8 or 16 supported)";
                return false;
            }
            // Drops an incomplete last frame: 7 stereo samples become 6.
            samples.resize(samples.size() - samples.size() % size_t(channels));
            return true;
        }
        // Chunks start at even offsets, so a size of 5 moves on by 6.
        at = body + size + (size & 1);
    }
    error = haveFmt ? "no data chunk" : "no fmt chunk";
    return false;
}

std::vector<std::uint8_t> WriteWav(int sampleRate, int channels, const std::vector<std::int16_t>& samples) {
    std::vector<std::uint8_t> b;
    const std::uint32_t dataBytes = std::uint32_t(samples.size() * 2);
    b.reserve(44 + dataBytes);
    PutTag(b, "RIFF");
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36, plus the data.
    Put32(b, 36 + dataBytes);
    PutTag(b, "WAVEfmt ");
    Put32(b, 16);
    Put16(b, 1);
    Put16(b, std::uint16_t(channels));
    Put32(b, std::uint32_t(sampleRate));
    // Bytes per second: 44100 Hz stereo gives 176400.
    Put32(b, std::uint32_t(sampleRate * channels * 2));
    Put16(b, std::uint16_t(channels * 2));
    Put16(b, 16);
    PutTag(b, "data");
    Put32(b, dataBytes);
    for (std::int16_t s : samples) Put16(b, std::uint16_t(s));
    return b;
}

}  // namespace eng
