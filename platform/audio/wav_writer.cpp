/*
 * Builds a whole WAV file in memory: a 44-byte header followed by the samples, with numbers stored
 * lowest byte first as the format demands.
 */
#include "platform/audio/wav_writer.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

void put_u32(Bytes& out, std::uint32_t v) {
    // 16000 is 0x3E80 and comes out as 80 3E 00 00.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void put_u16(Bytes& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void put_tag(Bytes& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

}  // namespace

Bytes encode_wav(const std::vector<float>& samples, int sample_rate) {
    auto data_size = static_cast<std::uint32_t>(samples.size() * 2);
    Bytes out;
    out.reserve(44 + data_size);
    put_tag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field, hence 44 - 8 = 36.
    put_u32(out, 36 + data_size);
    put_tag(out, "WAVE");
    put_tag(out, "fmt ");
    put_u32(out, 16);
    put_u16(out, 1);  // PCM
    put_u16(out, 1);  // mono
    put_u32(out, static_cast<std::uint32_t>(sample_rate));
    // Bytes per second, then bytes per sample frame, then bits per sample.
    put_u32(out, static_cast<std::uint32_t>(sample_rate) * 2);
    put_u16(out, 2);
    put_u16(out, 16);
    put_tag(out, "data");
    put_u32(out, data_size);
    for (float s : samples) {
        // Clamped first so the product fits 16 bits: 1 gives 32767 and -1 gives -32767.
        auto v = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        put_u16(out, static_cast<std::uint16_t>(v));
    }
    return out;
}

}  // namespace platform
