#pragma once
// Writes mono 22050 Hz clips as 16-bit WAV or OGG Vorbis (through libavcodec).
#include <string>
#include <vector>

namespace synth {

bool WriteWavFile(const std::string& path, const std::vector<float>& samples, std::string& error);
bool WriteOggFile(const std::string& path, const std::vector<float>& samples, std::string& error);

}  // namespace synth
