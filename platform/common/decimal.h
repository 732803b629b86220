#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

// A 32-bit integer written in decimal: one optional "+" or "-", then digits and nothing else (no
// blanks, no second sign). Nothing when the text is not that or the value does not fit.
std::optional<std::int32_t> ParseDecimalInt(std::string_view text);

// The same after dropping white space around the number.
std::optional<std::int32_t> ParseTrimmedDecimalInt(std::string_view text);

}  // namespace platform
