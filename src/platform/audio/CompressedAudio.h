#pragma once
// Decodes compressed sound files (OGG Vorbis, and whatever else libavcodec reads) to 16-bit PCM.
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

bool DecodeCompressedAudio(const std::string& path, int& sampleRate, int& channels,
                           std::vector<std::int16_t>& samples, std::string& error);

}  // namespace eng
