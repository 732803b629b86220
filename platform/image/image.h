#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/common/result.h"
#include "platform/files/file_io.h"

namespace platform {

// A decoded picture: 8-bit RGBA, rows top to bottom, no padding.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    bool empty() const { return width <= 0 || height <= 0; }
    std::size_t pixel_count() const { return static_cast<std::size_t>(width) * static_cast<std::size_t>(height); }
};

// Limits that keep a hostile picture from exhausting memory.
struct DecodeLimits {
    std::size_t max_bytes = 4 * 1024 * 1024;
    std::size_t max_pixels = 4096 * 4096;
};

// PNG or JPEG, told apart by their signatures.
Result<Image> decode_image(const std::uint8_t* data, std::size_t size, const DecodeLimits& limits = {});
inline Result<Image> decode_image(const Bytes& bytes, const DecodeLimits& limits = {}) {
    return decode_image(bytes.data(), bytes.size(), limits);
}

// A copy no larger than max_side on either side, aspect kept (area averaging); a smaller picture is
// returned unchanged.
Image scale_down(const Image& image, int max_side);

Result<Bytes> encode_png(const Image& image);

// A drawable region of a picture. The pivot is a fraction of the region: (0, 0) bottom-left,
// (0.5, 0.5) the centre.
struct Sprite {
    std::shared_ptr<const Image> texture;
    int x = 0, y = 0, width = 0, height = 0;
    float pivot_x = 0.5f, pivot_y = 0.5f;
};

// A sprite covering the whole picture.
Sprite make_sprite(std::shared_ptr<const Image> image, float pivot_x = 0.5f, float pivot_y = 0.5f);

}  // namespace platform
