#pragma once
// The scene loader's fuzz entry point (libFuzzer's name), also fed a corpus by a unit test.
#include <cstddef>
#include <cstdint>

#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

// What the entry point does, telling whether the scene was accepted and with which messages.
bool LoadFuzzInput(const std::uint8_t* data, std::size_t size, std::vector<std::string>& errors);
