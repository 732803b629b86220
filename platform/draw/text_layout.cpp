/*
 * Breaks styled runs into placed lines in three passes. Text is cut into words with their trailing
 * spaces, each word is measured per font segment, and words are then gathered into lines one
 * paragraph at a time. A last pass measures the joined pieces again and sets their final
 * positions, line tops and the block's size. Widths gathered while wrapping are therefore
 * provisional and serve the choice of breaks.
 */
#include "platform/draw/text_layout.h"

#include <algorithm>

namespace draw {
namespace {

struct Token {
    std::string text;  // a word with its trailing spaces
    int run = 0;
    bool line_break = false;
};

// A token closes when a letter follows spaces, at a newline and at the end of its run. The text "a
// b\nc" gives "a  ", "b", a break and "c"; leading spaces form a token of their own.
std::vector<Token> tokenise(const TextBlock& block) {
    std::vector<Token> tokens;
    for (int r = 0; r < static_cast<int>(block.runs.size()); ++r) {
        const std::string& text = block.runs[r].text;
        std::string current;
        bool in_spaces = false;
        auto flush = [&] {
            if (!current.empty()) tokens.push_back({current, r, false});
            current.clear();
            in_spaces = false;
        };
        for (char c : text) {
            if (c == '\n') {
                flush();
                tokens.push_back({{}, r, true});
            } else if (c == ' ') {
                current += c;
                in_spaces = true;
            } else {
                if (in_spaces) flush();
                current += c;
            }
        }
        flush();
    }
    return tokens;
}

// Arabic letters or their presentation forms: a right-to-left string, already in visual order.
bool right_to_left(const std::string& text) {
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        auto b0 = static_cast<unsigned char>(text[i]), b1 = static_cast<unsigned char>(text[i + 1]);
        // In UTF-8 the lead bytes D8 to DB cover U+0600 to U+06FF, and EF followed by AD to BB
        // covers U+FB40 to U+FEFF.
        if ((b0 >= 0xD8 && b0 <= 0xDB) || (b0 == 0xEF && b1 >= 0xAD && b1 <= 0xBB)) return true;
    }
    return false;
}

std::string_view trim_trailing_spaces(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

}  // namespace

TextLayout layout_text(const TextBlock& block, FontSet& fonts) {
    TextLayout layout;
    std::vector<Token> tokens = tokenise(block);
    struct Measured {
        std::vector<FontSegment> segments;
        std::vector<float> widths;
        float visible = 0;  // without the trailing spaces
    };
    std::vector<Measured> measured(tokens.size());
    for (std::size_t t = 0; t < tokens.size(); ++t) {
        if (tokens[t].line_break) continue;
        const TextRun& run = block.runs[tokens[t].run];
        Measured& m = measured[t];
        m.segments = fonts.segment(tokens[t].text, run.bold, run.italic);
        float width = 0;
        for (auto& seg : m.segments) {
            m.widths.push_back(fonts.width(seg.text, seg.font, run.size));
            width += m.widths.back();
        }
        m.visible = width;
        if (!m.segments.empty()) {
            auto& last = m.segments.back();
            // Takes off just the width of the trailing spaces, so a word still fits when its
            // letters do and its spaces hang over the edge. The widths list keeps the full width
            // for the words that follow.
            m.visible -= m.widths.back() - fonts.width(trim_trailing_spaces(last.text), last.font, run.size);
        }
    }
    // Appends one token at the line's right end, so tokens must be added from left to right.
    // Height and ascent grow to the tallest segment on the line; line spacing scales the height
    // alone.
    auto add = [&](LaidLine& line, std::size_t t) {
        const TextRun& run = block.runs[tokens[t].run];
        const Measured& m = measured[t];
        for (std::size_t s = 0; s < m.segments.size(); ++s) {
            auto& seg = m.segments[s];
            // Neighbours of one run and font join into one piece: fewer textures, kerning kept.
            if (!line.pieces.empty() && line.pieces.back().run == tokens[t].run && line.pieces.back().font == seg.font) {
                line.pieces.back().text += seg.text;
            } else {
                line.pieces.push_back({seg.text, tokens[t].run, seg.font, line.width, 0});
            }
            line.width += m.widths[s];
            line.height = std::max(line.height, fonts.line_height(seg.font, run.size) * block.line_spacing);
            line.ascent = std::max(line.ascent, fonts.ascent(seg.font, run.size));
        }
    };
    // A max width of zero or less turns wrapping off. The small tolerance keeps float rounding
    // from wrapping a text laid out at exactly its measured width.
    auto too_wide = [&](float width, float more) { return block.max_width > 0 && width + more > block.max_width + 0.01f; };

    // Paragraph by paragraph. A right-to-left paragraph, in visual order, starts at its right end:
    // its lines fill from the right, and the rightmost words make its top line.
    std::size_t begin = 0;
    // The test includes tokens.size() so that a final newline opens one more, empty paragraph:
    // "a\n" has two tokens, and begin goes 0, 2, 3, giving two lines.
    while (begin <= tokens.size()) {
        std::size_t end = begin;
        while (end < tokens.size() && !tokens[end].line_break) ++end;
        bool rtl = false;
        for (std::size_t t = begin; t < end && !rtl; ++t) rtl = right_to_left(tokens[t].text);
        if (!rtl || block.max_width <= 0) {
            layout.lines.emplace_back();
            for (std::size_t t = begin; t < end; ++t) {
                // A line without pieces takes its word whatever the width, so an overlong word
                // gets its own line rather than leaving a blank one before it.
                if (!layout.lines.back().pieces.empty() && too_wide(layout.lines.back().width, measured[t].visible))
                    layout.lines.emplace_back();
                add(layout.lines.back(), t);
            }
        } else {
            std::size_t last = end;  // one past the line's rightmost token
            while (last > begin) {
                // The rightmost token is taken unconditionally, which guarantees progress, and
                // tokens to its left join while they fit. Three words A B C of width 40 at max
                // width 100 give the line B C first, then A.
                std::size_t first = last - 1;
                float width = measured[first].visible;
                while (first > begin) {
                    const Measured& left = measured[first - 1];
                    float left_width = 0;
                    for (float w : left.widths) left_width += w;
                    if (too_wide(width, left_width)) break;
                    width += left_width;
                    --first;
                }
                layout.lines.emplace_back();
                for (std::size_t t = first; t < last; ++t) add(layout.lines.back(), t);
                last = first;
            }
            if (begin == end) layout.lines.emplace_back();
        }
        begin = end + 1;
    }
    if (layout.lines.empty()) layout.lines.emplace_back();

    float top = 0;
    for (LaidLine& line : layout.lines) {
        // Measure each joined piece whole so that its width matches what the renderer draws.
        float x = 0;
        for (LaidPiece& piece : line.pieces) {
            piece.x = x;
            // A joined piece can be narrower or wider than the sum of its parts because of
            // kerning, so later pieces are placed from this width.
            piece.width = fonts.width(piece.text, piece.font, block.runs[piece.run].size);
            x += piece.width;
        }
        // Trailing spaces at the end of a line take no room.
        if (!line.pieces.empty()) {
            LaidPiece& last = line.pieces.back();
            std::string_view trimmed = trim_trailing_spaces(last.text);
            if (trimmed.size() != last.text.size()) {
                float trimmed_width = fonts.width(trimmed, last.font, block.runs[last.run].size);
                x -= last.width - trimmed_width;
            }
        }
        line.width = x;
        // A blank line has no piece to take a height from, so it uses the default font at the last
        // run's size.
        if (line.height == 0) {
            float size = block.runs.empty() ? 0 : block.runs.back().size;
            line.height = fonts.line_height({}, size) * block.line_spacing;
            line.ascent = fonts.ascent({}, size);
        }
        line.top = top;
        top += line.height;
        layout.width = std::max(layout.width, line.width);
    }
    layout.height = top;
    // Text that yields no pieces on its single line measures zero both ways, though the line
    // itself stays in the result.
    if (block.runs.empty() || (layout.lines.size() == 1 && layout.lines[0].pieces.empty())) {
        layout.width = 0;
        layout.height = 0;
    }
    return layout;
}

}  // namespace draw
