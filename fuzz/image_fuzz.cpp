// A picture from outside (a player's picture, a download): PNG or JPEG, decoded within limits.
#include <cstdlib>

#include "platform/image/image.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    platform::DecodeLimits limits;
    limits.max_bytes = 1 << 20;
    limits.max_pixels = 1024 * 1024;
    auto image = platform::decode_image(data, size, limits);
    if (!image) return 0;
    if (image->pixel_count() > limits.max_pixels || image->rgba.size() != image->pixel_count() * 4) std::abort();
    platform::scale_down(*image, 64);
    return 0;
}
