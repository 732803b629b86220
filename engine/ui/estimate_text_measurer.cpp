/*
 * Estimates the size of a text without font data, taking each code point as 0.55 of its run's size
 * wide and 1.3 high, and breaking lines at any character. A line is as high as its largest run.
 */
#include <algorithm>

#include "engine/ui/painter.h"

namespace ui {

engine::Vector2 EstimateTextMeasurer::Measure(const std::vector<TextRun>& runs, float max_width,
                                              float line_spacing) const {
    float width = 0, line = 0, height = 0, line_height = 0;
    bool any = false;
    auto end_line = [&] {
        width = std::max(width, line);
        height += line_height * line_spacing;
        line = 0;
        line_height = 0;
    };
    for (const TextRun& run : runs) {
        for (std::size_t i = 0; i < run.text.size(); ++i) {
            unsigned char c = static_cast<unsigned char>(run.text[i]);
            if ((c & 0xC0) == 0x80) continue;  // continuation byte: one advance per code point
            any = true;
            line_height = std::max(line_height, run.size * 1.3f);
            if (c == '\n') {
                end_line();
                continue;
            }
            float advance = run.size * 0.55f;
            // At size 20 each advance is 11, so a limit of 30 fits two characters. Testing line >
            // 0 lets a character wider than the limit stand alone instead of adding empty lines.
            if (max_width > 0 && line + advance > max_width && line > 0) end_line();
            line += advance;
            line_height = std::max(line_height, run.size * 1.3f);
        }
    }
    if (!any) return {0, 0};
    end_line();
    return {width, height};
}

}  // namespace ui
