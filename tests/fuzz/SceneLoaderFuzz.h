#pragma once
// The scene loader's fuzz entry point (libFuzzer's name), also fed a corpus by a unit test.
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
