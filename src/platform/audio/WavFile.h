#pragma once
// RIFF/WAVE PCM reading and writing, for clips on disk and the mixer's in-memory copies.
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

// Accepts PCM 8 or 16 bit, 1 or 2 channels; anything else is an error with a reason.
bool ReadWav(const std::vector<std::uint8_t>& bytes, int& sampleRate, int& channels,
             std::vector<std::int16_t>& samples, std::string& error);
std::vector<std::uint8_t> WriteWav(int sampleRate, int channels, const std::vector<std::int16_t>& samples);

}  // namespace eng
