/*
 * Shrinks RGBA pictures by averaging blocks of source pixels, and wraps a picture as a sprite
 * covering all of it.
 */
#include <algorithm>

#include "platform/image/image.h"

namespace platform {

Image scale_down(const Image& image, int max_side) {
    if (image.empty() || max_side <= 0 || (image.width <= max_side && image.height <= max_side)) return image;
    // One factor for both sides keeps the aspect: 1000 x 500 with max_side 256 gives 0.256, so 256
    // x 128. The minimum of 1 keeps a very thin picture from losing a side.
    double factor = static_cast<double>(max_side) / std::max(image.width, image.height);
    Image out;
    out.width = std::max(1, static_cast<int>(image.width * factor + 0.5));
    out.height = std::max(1, static_cast<int>(image.height * factor + 0.5));
    out.rgba.resize(out.pixel_count() * 4);
    // Each target pixel averages the block of source pixels it covers, so thin lines survive.
    for (int ty = 0; ty < out.height; ++ty) {
        // Blocks meet without gap or overlap, since y1 is the next row's y0: 5 rows into 2 give 0
        // to 2 and 2 to 5, ends excluded. long long keeps the product from overflowing int.
        int y0 = static_cast<int>(static_cast<long long>(ty) * image.height / out.height);
        int y1 = std::max(y0 + 1, static_cast<int>(static_cast<long long>(ty + 1) * image.height / out.height));
        for (int tx = 0; tx < out.width; ++tx) {
            int x0 = static_cast<int>(static_cast<long long>(tx) * image.width / out.width);
            int x1 = std::max(x0 + 1, static_cast<int>(static_cast<long long>(tx + 1) * image.width / out.width));
            unsigned long sum[4] = {0, 0, 0, 0};
            for (int y = y0; y < y1; ++y) {
                const std::uint8_t* row = image.rgba.data() + (static_cast<std::size_t>(y) * image.width) * 4;
                for (int x = x0; x < x1; ++x) {
                    for (int c = 0; c < 4; ++c) sum[c] += row[x * 4 + c];
                }
            }
            unsigned long count = static_cast<unsigned long>(y1 - y0) * static_cast<unsigned long>(x1 - x0);
            std::uint8_t* target = out.rgba.data() + (static_cast<std::size_t>(ty) * out.width + tx) * 4;
            // Adding half the count rounds to nearest: a sum of 7 over 4 pixels gives 9 / 4 = 2.
            for (int c = 0; c < 4; ++c) target[c] = static_cast<std::uint8_t>((sum[c] + count / 2) / count);
        }
    }
    return out;
}

Sprite make_sprite(std::shared_ptr<const Image> image, float pivot_x, float pivot_y) {
    Sprite sprite;
    // Sizes are read before the move below empties image; a null image gives a zero-sized sprite.
    sprite.width = image ? image->width : 0;
    sprite.height = image ? image->height : 0;
    sprite.texture = std::move(image);
    sprite.pivot_x = pivot_x;
    sprite.pivot_y = pivot_y;
    return sprite;
}

}  // namespace platform
