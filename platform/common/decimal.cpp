/*
 * Reads 32-bit integers strictly, gathering the magnitude in 64 bits and applying the sign at the
 * end. The trimming variant only strips outer white space and hands over to the strict one.
 */
#include "platform/common/decimal.h"

#include <cctype>
#include <limits>

namespace platform {

std::optional<std::int32_t> ParseDecimalInt(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Catches both an empty text and a lone sign.
    if (text.empty()) return std::nullopt;
    // One past the largest magnitude, so INT32_MIN still reads.
    constexpr std::int64_t kLimit = static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::max()) + 1;
    std::int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        // Checked after each digit, so a very long number stops here before it can overflow 64
        // bits.
        if (value > kLimit) return std::nullopt;
    }
    if (negative) value = -value;
    // 2147483648 passes the loop but fits only when negated.
    if (value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::optional<std::int32_t> ParseTrimmedDecimalInt(std::string_view text) {
    auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return ParseDecimalInt(text);
}

}  // namespace platform
