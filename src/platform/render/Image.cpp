/*
 * Moves RGBA pictures between PNG files and memory through libpng's simplified API. ReadPng loads
 * the whole file, checks the header, then decodes; WritePng checks the buffer before handing it
 * over. Both report failure by returning false with a message in error.
 */
#include "platform/render/Image.h"
#include "platform/device/AssetFiles.h"

#include <png.h>

#include <cstring>

namespace eng {

void RgbaImage::FlipVertically() {
    size_t row = size_t(width) * 4;
    std::vector<std::uint8_t> tmp(row);
    // Swaps rows from the outside in; with 5 rows it swaps 0 with 4 and 1 with 3, and the middle
    // one stays.
    for (int y = 0; y < height / 2; ++y) {
        std::uint8_t* a = &pixels[size_t(y) * row];
        std::uint8_t* b = &pixels[size_t(height - 1 - y) * row];
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
}

bool RgbaImage::ReadPng(const std::string& path, RgbaImage& out, std::string& error) {
    // The simplified libpng API reports broken files as errors instead of longjmp-ing.
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    std::string file;  // kept until the read finishes: libpng reads from it
    if (!assets::ReadFile(path, file, error)) return false;
    if (!png_image_begin_read_from_memory(&img, file.data(), file.size())) {
        error = path + ": " + img.message;
        return false;
    }
    // Checked before the pixel buffer is allocated, which caps it at 8192 x 8192 x 4 bytes, or 256
    // MiB.
    if (img.width == 0 || img.height == 0 || img.width > 8192 || img.height > 8192) {
        // A successful begin leaves libpng state allocated, so leaving before the finish call must
        // free it.
        png_image_free(&img);
        error = path + ": unsupported size " + std::to_string(img.width) + "x" + std::to_string(img.height);
        return false;
    }
    img.format = PNG_FORMAT_RGBA;
    // Decodes into a local buffer, so out keeps its old picture when reading fails.
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(img));
    if (!png_image_finish_read(&img, nullptr, pixels.data(), 0, nullptr)) {
        error = path + ": " + img.message;
        png_image_free(&img);
        return false;
    }
    out.width = int(img.width);
    out.height = int(img.height);
    out.pixels = std::move(pixels);
    return true;
}

bool RgbaImage::WritePng(const std::string& path, const RgbaImage& image, std::string& error) {
    // libpng trusts the stated size, so a shorter buffer would be read past its end.
    if (image.Empty() || image.pixels.size() < size_t(image.width) * size_t(image.height) * 4) {
        error = "no picture to write";
        return false;
    }
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    img.width = png_uint_32(image.width);
    img.height = png_uint_32(image.height);
    img.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&img, path.c_str(), 0, image.pixels.data(), 0, nullptr)) {
        error = path + ": " + img.message;
        return false;
    }
    return true;
}

}  // namespace eng
