#pragma once

#include <string>
#include <string_view>

namespace platform {

enum class DigitStyle {
    Keep,     // 0-9 stay as they are
    Eastern,  // 0-9 become Eastern Arabic digits (U+0660 to U+0669)
};

// Right-to-left display form of a UTF-8 text, for a renderer that draws code points left to right:
// diacritics removed, letters in their contextual presentation forms, lam-alef ligatures, mirrored
// brackets, visual order per line (right-to-left paragraph). A text with no right-to-left letter is
// returned unchanged, apart from its digits when Eastern digits are asked for.
std::string shape_rtl(std::string_view text, DigitStyle digits);

// Removes every rich-text tag: from a "<" to the next ">", both included. A "<" with no ">" after it
// stays.
std::string remove_rich_text_tags(std::string_view text);

}  // namespace platform
