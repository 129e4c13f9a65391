#pragma once
// An RGBA8 picture in memory, read from and written to PNG files (libpng). Rows run top to
// bottom.
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

struct RgbaImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4

    bool Empty() const { return width <= 0 || height <= 0; }
    const std::uint8_t* At(int x, int y) const {
        return &pixels[(size_t(y) * size_t(width) + size_t(x)) * 4];
    }
    // Flips the rows (GL reads bottom to top).
    void FlipVertically();

    // A clear message in error for a missing, truncated or non-PNG file.
    static bool ReadPng(const std::string& path, RgbaImage& out, std::string& error);
    static bool WritePng(const std::string& path, const RgbaImage& image, std::string& error);
};

}  // namespace eng
