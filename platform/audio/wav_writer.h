#pragma once

#include <cstdint>
#include <vector>

#include "platform/files/file_io.h"

namespace platform {

// A 16-bit mono PCM WAV file of the given samples (-1 to 1, clipped).
Bytes encode_wav(const std::vector<float>& samples, int sample_rate);

}  // namespace platform
