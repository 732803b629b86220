#pragma once

#include <string>
#include <variant>
#include <vector>

#include "platform/draw/color.h"
#include "platform/draw/geometry.h"

namespace draw {

enum class FillMethod { None, Horizontal, Vertical, Radial };

struct SpriteCommand {
    std::string sprite;        // name in the sprite catalogue
    Rect rect;                 // before rotation, design units
    float rotation = 0;        // degrees, counter-clockwise on screen, about the rect's centre
    Color color = Color::white();
    FillMethod fill = FillMethod::None;
    float fill_amount = 1;     // 0..1
    bool fill_from_end = false;  // horizontal: from the right; vertical: from the top; radial: anticlockwise
    bool preserve_aspect = false;
    float squeeze = 1;         // drawn narrowed to this share of the rect's width about its centre
    bool mirrored = false;     // flipped left to right (before the rotation): the sprite shows its back

    bool operator==(const SpriteCommand&) const = default;
};

enum class HAlign { Left, Centre, Right };
enum class VAlign { Top, Middle, Bottom };

// One stretch of text with a single style; rich text arrives already split into runs.
struct TextRun {
    std::string text;  // UTF-8, drawn in the order given (right-to-left text arrives shaped)
    Color color = Color::black();
    float size = 40;   // design units
    bool bold = false;
    bool italic = false;

    bool operator==(const TextRun&) const = default;
};

struct TextBlock {
    std::vector<TextRun> runs;
    float max_width = 0;  // wrap at spaces beyond this width; 0 keeps every line whole
    float line_spacing = 1;

    bool operator==(const TextBlock&) const = default;
};

struct TextCommand {
    TextBlock block;
    Rect rect;
    HAlign h_align = HAlign::Left;
    VAlign v_align = VAlign::Top;
    float rotation = 0;   // degrees, counter-clockwise, about the rect's centre
    float alpha = 1;      // multiplies every run's alpha
    float squeeze = 1;    // laid out in rect, then narrowed to this share of its width about its centre
    bool mirrored = false;  // flipped left to right (before the rotation)

    bool operator==(const TextCommand&) const = default;
};

struct PolylineCommand {
    std::vector<Point> points;
    float width = 10;
    Color color = Color::white();

    bool operator==(const PolylineCommand&) const = default;
};

struct ClipPush {
    Rect rect;

    bool operator==(const ClipPush&) const = default;
};
struct ClipPop {
    bool operator==(const ClipPop&) const = default;
};

using Command = std::variant<SpriteCommand, TextCommand, PolylineCommand, ClipPush, ClipPop>;

}  // namespace draw
