/*
 * Looks up fixed sizes by count: 5 letters give a circle radius of 415, and a 4-letter word gives
 * a box width of 394, the entry at index 3.
 */
#include "crossword/wheel_geometry.h"

#include <array>

namespace quabon {

WheelGeometry WheelGeometryFor(int letter_count) {
    switch (letter_count) {
    case 3:
    case 4: return {405, 200, 332};
    case 5:
    case 6: return {415, 170, 320};
    case 7:
    case 8: return {430, 150, 300};
    default: return {};
    }
}

std::optional<float> SpelledWordBoxWidth(int length) {
    static constexpr std::array<float, 8> kWidths = {176, 224, 292, 394, 476, 572, 688, 838};
    if (length < 1 || length > 8) return std::nullopt;
    return kWidths[static_cast<std::size_t>(length - 1)];
}

}  // namespace quabon
