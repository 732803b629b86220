#pragma once

#include <string_view>
#include <vector>

#include "engine/ui/painter.h"

namespace ui {

// Splits a text with tags <b>, <i>, <color=#rrggbb[aa]> or <color=name> and <size=N> (each closed by
// its </tag>) into styled runs. A tag that is not one of these, or not well formed, stays as text.
std::vector<TextRun> ParseRichText(std::string_view text, const TextRun& base);

// The text without the tags that ParseRichText understands.
std::string StripRichText(std::string_view text);

}  // namespace ui
