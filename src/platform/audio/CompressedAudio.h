#pragma once
// Decodes Ogg Vorbis sound files to 16-bit PCM (libvorbisfile).
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

bool DecodeCompressedAudio(const std::string& path, int& sampleRate, int& channels,
                           std::vector<std::int16_t>& samples, std::string& error);

}  // namespace eng
