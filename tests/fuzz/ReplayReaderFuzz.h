#pragma once
// The replay reader's fuzz entry point, also fed its corpus by a unit test.
#include <cstddef>
#include <cstdint>
#include <string>

// Decodes the bytes as a replay file and walks every frame record. Returns whether the whole
// file was accepted; error says why not.
bool ReadReplayFuzzInput(const std::uint8_t* data, std::size_t size, std::string& error);
