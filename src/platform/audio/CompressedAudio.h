#pragma once
// Decodes Ogg Vorbis sound files to 16-bit PCM (libvorbisfile).
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

bool DecodeCompressedAudio(const std::string& path, int& sampleRate, int& channels,
                           std::vector<std::int16_t>& samples, std::string& error);

// Reads only the header: the rate, the channels as decoded (1 or 2) and the length in frames.
bool ProbeCompressedAudio(const std::string& path, int& sampleRate, int& channels, size_t& frames,
                          std::string& error);

}  // namespace eng
