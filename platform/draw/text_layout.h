#pragma once

#include <string>
#include <vector>

#include "platform/draw/commands.h"
#include "platform/draw/font_set.h"

namespace draw {

// A stretch of one run in one font, placed on its line (design units, x from the line's start).
struct LaidPiece {
    std::string text;
    int run = 0;
    FontKey font;
    float x = 0;
    float width = 0;
};

struct LaidLine {
    std::vector<LaidPiece> pieces;
    float width = 0;
    float height = 0;
    float ascent = 0;
    float top = 0;  // from the block's top
};

struct TextLayout {
    std::vector<LaidLine> lines;
    float width = 0;
    float height = 0;
};

// Breaks runs into lines at newlines and, with a max width, at spaces; the renderer and the
// measurer both use this so that a measured text draws at the size it was measured.
TextLayout layout_text(const TextBlock& block, FontSet& fonts);

}  // namespace draw
