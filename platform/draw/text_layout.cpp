#include "platform/draw/text_layout.h"

#include <algorithm>

namespace draw {
namespace {

struct Token {
    std::string text;  // a word with its trailing spaces
    int run = 0;
    bool line_break = false;
};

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

std::string_view trim_trailing_spaces(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

}  // namespace

TextLayout layout_text(const TextBlock& block, FontSet& fonts) {
    TextLayout layout;
    std::vector<Token> tokens = tokenise(block);
    layout.lines.emplace_back();
    auto start_line = [&] { layout.lines.emplace_back(); };

    for (const Token& token : tokens) {
        if (token.line_break) {
            start_line();
            continue;
        }
        const TextRun& run = block.runs[token.run];
        auto segments = fonts.segment(token.text, run.bold, run.italic);
        float token_width = 0;
        std::vector<float> widths;
        for (auto& seg : segments) {
            widths.push_back(fonts.width(seg.text, seg.font, run.size));
            token_width += widths.back();
        }
        float visible_width = token_width;
        if (!segments.empty()) {
            auto& last = segments.back();
            visible_width -= widths.back() - fonts.width(trim_trailing_spaces(last.text), last.font, run.size);
        }
        LaidLine* line = &layout.lines.back();
        if (block.max_width > 0 && !line->pieces.empty() && line->width + visible_width > block.max_width + 0.01f) {
            start_line();
            line = &layout.lines.back();
        }
        for (std::size_t s = 0; s < segments.size(); ++s) {
            auto& seg = segments[s];
            // Neighbours of one run and font join into one piece: fewer textures, kerning kept.
            if (!line->pieces.empty() && line->pieces.back().run == token.run &&
                line->pieces.back().font == seg.font) {
                line->pieces.back().text += seg.text;
            } else {
                line->pieces.push_back({seg.text, token.run, seg.font, line->width, 0});
            }
            line->width += widths[s];
            line->height = std::max(line->height, fonts.line_height(seg.font, run.size) * block.line_spacing);
            line->ascent = std::max(line->ascent, fonts.ascent(seg.font, run.size));
        }
    }

    float top = 0;
    for (LaidLine& line : layout.lines) {
        // Measure each joined piece whole so that its width matches what the renderer draws.
        float x = 0;
        for (LaidPiece& piece : line.pieces) {
            piece.x = x;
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
    if (block.runs.empty() || (layout.lines.size() == 1 && layout.lines[0].pieces.empty())) {
        layout.width = 0;
        layout.height = 0;
    }
    return layout;
}

}  // namespace draw
