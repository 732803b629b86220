#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace draw {

struct Color {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;

    bool operator==(const Color&) const = default;

    static constexpr Color white() { return {255, 255, 255, 255}; }
    static constexpr Color black() { return {0, 0, 0, 255}; }
};

// Multiplies two colours channel by channel (tinting a drawing by an element's colour).
Color modulate(Color a, Color b);

// "#rrggbb" or "#rrggbbaa"; nothing for anything else.
std::optional<Color> parse_hex_color(std::string_view text);

}  // namespace draw
