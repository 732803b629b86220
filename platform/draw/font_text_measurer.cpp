/*
 * Reports a text block's size by laying it out with the shared fonts.
 */
#include "platform/draw/font_text_measurer.h"

#include "platform/draw/text_layout.h"

namespace draw {

TextSize FontTextMeasurer::measure(const TextBlock& block) const {
    TextLayout layout = layout_text(block, FontSet::shared());
    return {layout.width, layout.height};
}

}  // namespace draw
