/*
 * Turns PNG or JPEG bytes into RGBA pixels, and RGBA pixels back into PNG. decode_image checks the
 * byte count, picks a decoder by the leading bytes, and that decoder checks the dimensions from
 * the header before it allocates any pixels. Library failures come back as Error values: libpng
 * reports them by return value, libjpeg through a jump back into decode_jpeg.
 */
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <string>

#include <jpeglib.h>
#include <png.h>

#include "platform/image/image.h"

namespace platform {
namespace {

bool is_png(const std::uint8_t* data, std::size_t size) {
    static constexpr std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return size >= 8 && std::memcmp(data, signature, 8) == 0;
}

bool is_jpeg(const std::uint8_t* data, std::size_t size) {
    return size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

// Divides rather than multiplies, so a huge width and height cannot overflow. With a limit of 100
// pixels and height 30, 100 / 30 is 3: width 3 passes (90 pixels) and width 4 fails (120). The
// zero test must come first because height is the divisor.
Status check_size(std::size_t width, std::size_t height, const DecodeLimits& limits) {
    if (width == 0 || height == 0) return Error{"picture has no pixels"};
    if (width > limits.max_pixels / height) return Error{"picture has more pixels than the limit"};
    return {};
}

Result<Image> decode_png(const std::uint8_t* data, std::size_t size, const DecodeLimits& limits) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, data, size)) return Error{std::string("bad PNG: ") + png.message};
    if (Status status = check_size(png.width, png.height, limits); !status) {
        png_image_free(&png);
        return status.error();
    }
    // Must be set before PNG_IMAGE_SIZE, which works out the buffer size from it: four bytes a
    // pixel here.
    png.format = PNG_FORMAT_RGBA;
    Image image;
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.rgba.resize(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, image.rgba.data(), 0, nullptr)) {
        std::string message = png.message;
        png_image_free(&png);
        return Error{"bad PNG: " + message};
    }
    return image;
}

// manager must stay the first member: libjpeg keeps only a pointer to it, which on_jpeg_error
// casts back to the whole struct.
struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// libjpeg requires that error_exit never return, so this saves the text and jumps to the setjmp in
// decode_jpeg.
void on_jpeg_error(j_common_ptr info) {
    auto* error = reinterpret_cast<JpegError*>(info->err);
    info->err->format_message(info, error->message);
    std::longjmp(error->jump, 1);
}

void on_jpeg_message(j_common_ptr, int) {}

// Kept free of C++ objects with destructors between setjmp and longjmp.
Result<Image> decode_jpeg(const std::uint8_t* data, std::size_t size, const DecodeLimits& limits) {
    jpeg_decompress_struct info;
    JpegError error;
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = on_jpeg_error;
    error.manager.emit_message = on_jpeg_message;
    error.message[0] = '\0';
    // Volatile because the pointer changes after setjmp and is read after the jump, where a plain
    // local would be indeterminate. It is null until allocated, so an early error deletes nothing.
    Image* volatile image = nullptr;
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        delete image;
        return Error{std::string("bad JPEG: ") + error.message};
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    if (Status status = check_size(info.image_width, info.image_height, limits); !status) {
        jpeg_destroy_decompress(&info);
        return status.error();
    }
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    image = new Image;
    image->width = static_cast<int>(info.output_width);
    image->height = static_cast<int>(info.output_height);
    image->rgba.resize(image->pixel_count() * 4);
    // jpeg_read_scanlines advances output_scanline, which both places the next row and ends the
    // loop.
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image->rgba.data() + static_cast<std::size_t>(info.output_scanline) * image->width * 4;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    Image result = std::move(*image);
    delete image;
    return result;
}

}  // namespace

Result<Image> decode_image(const std::uint8_t* data, std::size_t size, const DecodeLimits& limits) {
    if (size > limits.max_bytes) return Error{"picture is larger than " + std::to_string(limits.max_bytes) + " bytes"};
    if (is_png(data, size)) return decode_png(data, size, limits);
    if (is_jpeg(data, size)) return decode_jpeg(data, size, limits);
    return Error{"not a PNG or JPEG picture"};
}

Result<Bytes> encode_png(const Image& image) {
    if (image.empty() || image.rgba.size() != image.pixel_count() * 4) return Error{"no picture to encode"};
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // With a null buffer this call only computes the size; the second call fills the buffer and
    // sets size to the bytes written.
    if (!png_image_write_to_memory(&png, nullptr, &size, 0, image.rgba.data(), 0, nullptr))
        return Error{std::string("cannot encode PNG: ") + png.message};
    Bytes bytes(size);
    if (!png_image_write_to_memory(&png, bytes.data(), &size, 0, image.rgba.data(), 0, nullptr))
        return Error{std::string("cannot encode PNG: ") + png.message};
    bytes.resize(size);
    return bytes;
}

}  // namespace platform
