/*
 * Converts moments to and from the decimal text of a signed 64-bit number, with 100-nanosecond
 * ticks in the low 62 bits and a kind mark in the top two. Writing takes a UTC time and sets the
 * local mark; reading takes marked values as UTC and shifts unmarked ones by the given offset.
 * ClockText is separate and formats a remaining time.
 */
#include "app/date_time_ticks.h"

#include <cstdio>

#include <charconv>

namespace quabon {

namespace {

constexpr std::int64_t kTicksAtUnixEpoch = 621355968000000000LL;
constexpr std::uint64_t kKindMask = 0xC000000000000000ULL;
constexpr std::uint64_t kKindLocal = 0x8000000000000000ULL;
constexpr std::uint64_t kKindUtc = 0x4000000000000000ULL;

using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>;

}  // namespace

namespace {

struct Packed {
    engine::Clock::WallTime moment;  // the ticks as a time point, whatever they count
    std::uint64_t kind = 0;
};

std::optional<Packed> Unpack(const std::string& text) {
    std::int64_t binary = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, binary);
    if (ec != std::errc{} || ptr != end || text.empty()) return std::nullopt;
    // Unsigned, so that the mark in the sign bit can be masked off like any other bit.
    const auto bits = static_cast<std::uint64_t>(binary);
    const auto ticks = static_cast<std::int64_t>(bits & ~kKindMask);
    return Packed{engine::Clock::WallTime{std::chrono::duration_cast<engine::Clock::WallTime::duration>(
                      Ticks(ticks - kTicksAtUnixEpoch))},
                  bits & kKindMask};
}

}  // namespace

std::string UtcTimeToBinaryText(engine::Clock::WallTime utc) {
    const auto since_epoch = std::chrono::duration_cast<Ticks>(utc.time_since_epoch()).count();
    const auto ticks = static_cast<std::uint64_t>(since_epoch + kTicksAtUnixEpoch);
    // The local mark is the sign bit, so the written number is negative.
    const auto binary = static_cast<std::int64_t>(ticks | kKindLocal);
    return std::to_string(binary);
}

std::optional<engine::Clock::WallTime> UtcTimeFromBinaryText(const std::string& text, std::chrono::seconds utc_offset) {
    auto packed = Unpack(text);
    if (!packed) return std::nullopt;
    if (packed->kind == kKindLocal || packed->kind == kKindUtc) return packed->moment;
    // Unmarked ticks are wall time, ahead of UTC by the offset: 15:00 with an offset of 7200
    // seconds is 13:00 UTC.
    return packed->moment - utc_offset;
}

std::optional<std::string> LocalWallTextAsUtc(const std::string& text, std::chrono::seconds utc_offset) {
    auto packed = Unpack(text);
    if (!packed) return std::nullopt;
    // Here a local mark also means wall time and is shifted. The result carries that mark itself,
    // so converting a text twice shifts it twice.
    return UtcTimeToBinaryText(packed->kind == kKindUtc ? packed->moment : packed->moment - utc_offset);
}

std::string ClockText(std::chrono::milliseconds left) {
    const auto whole = std::chrono::duration_cast<std::chrono::seconds>(left).count();
    char text[16];
    // Minutes wrap at 60 and fractions of a second are cut: 3,725,900 ms is 3725 s, shown as
    // "02:05".
    std::snprintf(text, sizeof text, "%02lld:%02lld", static_cast<long long>(whole / 60 % 60),
                  static_cast<long long>(whole % 60));
    return text;
}

}  // namespace quabon
