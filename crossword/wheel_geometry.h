#pragma once

#include <optional>

namespace quabon {

// How the letter wheel lays out n letters: circle radius, letter size and button size, in canvas
// units and font points. Counts the boards never pass (outside 3 to 8) give zeros.
struct WheelGeometry {
    float radius = 0;
    float fontSize = 0;
    float buttonSize = 0;
};
WheelGeometry WheelGeometryFor(int letter_count);

// The spelled-word box: its height, and its width for a word of 1 to 8 letters (none for other
// lengths, which keep the box as it was).
inline constexpr float kSpelledWordBoxHeight = 135;
// The height the box takes when it is reset between words.
inline constexpr float kSpelledWordBoxRestHeight = 135.16f;
std::optional<float> SpelledWordBoxWidth(int length);

}  // namespace quabon
