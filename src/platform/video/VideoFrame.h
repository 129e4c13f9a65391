#pragma once
#include <cstdint>
#include <vector>

namespace eng {

// One decoded picture, ready to upload as a texture.
struct VideoFrame {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // RGBA, top row first, width × 4 bytes a row
    std::uint64_t version = 0;         // grows with every new picture: upload when it changed
    double time = 0;                   // seconds into the clip
};

}  // namespace eng
