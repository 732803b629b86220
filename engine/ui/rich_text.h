#pragma once

#include <string_view>
#include <vector>

#include "engine/ui/painter.h"

namespace ui {

// The largest <size=N> a text takes: well above any size the game's own texts use, and a few
// letters of it already span the portrait screen. Larger sizes are clamped to it.
inline constexpr float kMaxRichTextSize = 512;

// Splits a text with tags <b>, <i>, <color=#rrggbb[aa]> or <color=name> and <size=N> (each closed by
// its </tag>; N a positive number, clamped to kMaxRichTextSize) into styled runs. A tag that is not
// one of these, or not well formed, stays as text.
std::vector<TextRun> ParseRichText(std::string_view text, const TextRun& base);

// The text without the tags that ParseRichText understands.
std::string StripRichText(std::string_view text);

}  // namespace ui
