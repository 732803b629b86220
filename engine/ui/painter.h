#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vector.h"

namespace ui {

enum class FillMethod { Horizontal, Vertical, Radial360 };

// One styled stretch of a text after rich-text tags are applied.
struct TextRun {
    std::string text;
    engine::Color color;
    float size = 14;
    bool bold = false;
    bool italic = false;
};

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// What a graphic asks to draw, in canvas units (y up). The rect is centred on `center`, narrowed
// about its centre to `squeeze` of its width and flipped left to right when `mirrored` (turned about
// the vertical axis, past a quarter it shows its back), and turned by `rotation` degrees
// counter-clockwise about its centre.
struct SpriteDraw {
    std::string sprite;
    engine::Vector2 center;
    engine::Vector2 size;
    float rotation = 0;
    float squeeze = 1;
    bool mirrored = false;
    engine::Color color;
    bool filled = false;
    FillMethod fill_method = FillMethod::Horizontal;
    float fill_amount = 1;
    bool fill_from_end = false;  // right, top or anticlockwise
    bool preserve_aspect = false;
};

// A text is laid out in `size` and then narrowed about its centre by `squeeze` (a text turned about
// the vertical axis), so it keeps its lines while it turns.
struct TextDraw {
    std::vector<TextRun> runs;
    engine::Vector2 center;
    engine::Vector2 size;
    float rotation = 0;
    float squeeze = 1;
    bool mirrored = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    float line_spacing = 1;
    float alpha = 1;
};

struct LineDraw {
    std::vector<engine::Vector2> points;
    float width = 10;
    engine::Color color;
};

// Measures texts the way the painter will draw them.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    // Width and height of the runs; max_width 0 keeps lines whole.
    virtual engine::Vector2 Measure(const std::vector<TextRun>& runs, float max_width, float line_spacing) const = 0;
};

// A rough measurer (no fonts): for tests and for runs before a painter is attached.
class EstimateTextMeasurer final : public TextMeasurer {
public:
    engine::Vector2 Measure(const std::vector<TextRun>& runs, float max_width, float line_spacing) const override;
};

// Where the UI draws: the platform's drawing back end behind an adapter. Canvas units, y up.
class Painter {
public:
    virtual ~Painter() = default;
    virtual void BeginFrame() = 0;
    virtual void DrawSprite(const SpriteDraw& draw) = 0;
    virtual void DrawText(const TextDraw& draw) = 0;
    virtual void DrawLine(const LineDraw& draw) = 0;
    // The clip in force for the following draws; none clears it.
    virtual void SetClip(const std::optional<engine::Rect>& clip) = 0;
    virtual void EndFrame() = 0;
    virtual const TextMeasurer& measurer() const = 0;
};

}  // namespace ui
