/*
 * Checks picture decoding, encoding and scaling against a synthetic gradient whose pixel values
 * follow from their coordinates, so expected results can be worked out by hand. PNG goes out
 * through encode_png and back, while JPEG input comes from a local libjpeg encoder. Broken or
 * oversized input must come back as an error value, and the scaling and sprite tests use raw
 * pixels with no codec involved.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <jpeglib.h>

#include "platform/image/image.h"

namespace platform {
namespace {

// Red rises from left to right and green from top to bottom: at width 32, x = 31 gives 31 * 255 /
// 31 = 255. The max(1, ...) keeps a one-pixel side from dividing by zero.
Image gradient(int width, int height) {
    Image image;
    image.width = width;
    image.height = height;
    image.rgba.resize(image.pixel_count() * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * width + x) * 4];
            p[0] = static_cast<std::uint8_t>(x * 255 / std::max(1, width - 1));
            p[1] = static_cast<std::uint8_t>(y * 255 / std::max(1, height - 1));
            p[2] = 128;
            p[3] = 255;
        }
    return image;
}

Bytes encode_jpeg(const Image& image) {
    jpeg_compress_struct info;
    jpeg_error_mgr error;
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // With buffer null, libjpeg allocates the output itself, and buffer and size are final only
    // after jpeg_finish_compress. Destroying the compressor does not release that memory, so it is
    // copied and then freed by hand.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(image.width);
    info.image_height = static_cast<JDIMENSION>(image.height);
    info.input_components = 4;
    // Must be set before jpeg_set_defaults, which picks the stored colour space from it.
    info.in_color_space = JCS_EXT_RGBA;
    jpeg_set_defaults(&info);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<std::uint8_t*>(&image.rgba[static_cast<std::size_t>(info.next_scanline) * image.width * 4]);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    Bytes bytes(buffer, buffer + size);
    std::free(buffer);
    return bytes;
}

TEST(ImageTest, PngRoundTripsExactly) {
    Image image = gradient(17, 9);
    auto png = encode_png(image);
    ASSERT_TRUE(png.ok());
    auto decoded = decode_image(*png);
    ASSERT_TRUE(decoded.ok()) << decoded.error().message;
    EXPECT_EQ(decoded->width, 17);
    EXPECT_EQ(decoded->height, 9);
    EXPECT_EQ(decoded->rgba, image.rgba);
}

TEST(ImageTest, JpegDecodesToRgba) {
    auto decoded = decode_image(encode_jpeg(gradient(32, 16)));
    ASSERT_TRUE(decoded.ok()) << decoded.error().message;
    EXPECT_EQ(decoded->width, 32);
    EXPECT_EQ(decoded->height, 16);
    EXPECT_EQ(decoded->rgba[3], 255);
    // The last pixel, (31, 15), has red 255 in the source; JPEG is lossy, hence the tolerance.
    EXPECT_NEAR(decoded->rgba[(15 * 32 + 31) * 4], 255, 12);
}

TEST(ImageTest, HostileOrBrokenPicturesAreRefused) {
    Bytes png = *encode_png(gradient(64, 64));
    Bytes jpeg = encode_jpeg(gradient(64, 64));
    Bytes truncated_png(png.begin(), png.begin() + static_cast<long>(png.size() / 2));
    Bytes truncated_jpeg(jpeg.begin(), jpeg.begin() + 200);
    struct Case {
        const char* what;
        Bytes bytes;
        // Each limit case leaves the other limit roomy, so only one can refuse: 64 * 64 = 4096
        // pixels is one more than 4095.
        DecodeLimits limits;
    } cases[] = {
        {"png over the byte limit", png, {.max_bytes = png.size() - 1, .max_pixels = 1 << 20}},
        {"png over the pixel limit", png, {.max_bytes = 1 << 20, .max_pixels = 64 * 64 - 1}},
        {"jpeg over the pixel limit", jpeg, {.max_bytes = 1 << 20, .max_pixels = 1000}},
        {"truncated png", truncated_png, {}},
        {"truncated jpeg", truncated_jpeg, {}},
        {"not a picture", Bytes{'G', 'I', 'F', '8', '9', 'a'}, {}},
        {"empty", Bytes{}, {}},
    };
    for (const auto& c : cases) EXPECT_FALSE(decode_image(c.bytes, c.limits).ok()) << c.what;
}

TEST(ImageTest, ScalingDownKeepsTheAspectAndAveragesColours) {
    Image wide = gradient(400, 100);
    Image small = scale_down(wide, 100);
    EXPECT_EQ(small.width, 100);
    EXPECT_EQ(small.height, 25);
    EXPECT_EQ(small.rgba.size(), 100u * 25 * 4);
    Image checker;
    checker.width = checker.height = 2;
    checker.rgba = {0, 0, 0, 255, 255, 255, 255, 255, 255, 255, 255, 255, 0, 0, 0, 255};
    // Each colour channel averages two 0s and two 255s: 510 / 4 = 127.5, which has to round up to
    // 128.
    Image one = scale_down(checker, 1);
    EXPECT_EQ(one.rgba, (std::vector<std::uint8_t>{128, 128, 128, 255}));
    // The size is a ceiling, so a picture already within it is not enlarged.
    EXPECT_EQ(scale_down(small, 512).width, 100);
}

TEST(ImageTest, SpriteCoversTheWholePicture) {
    auto image = std::make_shared<const Image>(gradient(8, 4));
    Sprite sprite = make_sprite(image, 0, 0);
    EXPECT_EQ(sprite.width, 8);
    EXPECT_EQ(sprite.height, 4);
    EXPECT_EQ(sprite.pivot_x, 0);
    EXPECT_EQ(sprite.texture, image);
}

}  // namespace
}  // namespace platform
