#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/draw/color.h"

namespace draw {

enum class SpriteShape { RoundedRect, Circle, Ring, Gradient, StarField, Planet, Icon, Png, Placeholder };

// What one catalogue entry draws. Lengths are fractions of the drawing's shorter side, so a
// drawing looks the same at every size it is rasterised at.
struct SpriteSpec {
    SpriteShape shape = SpriteShape::RoundedRect;
    Color fill = Color::white();
    std::optional<Color> fill_to;   // gradient end (top to bottom, or left to right when horizontal)
    bool horizontal = false;
    float radius = 0.2f;            // corner radius of rounded rectangles and gradients
    float thickness = 0.12f;        // ring width

    float border_width = 0;
    Color border = Color::black();

    bool shadow = false;
    float shadow_dx = 0;
    float shadow_dy = 0.04f;
    float shadow_blur = 0.04f;
    Color shadow_color = {0, 0, 0, 110};

    // Star field: stars per million pixels, a seed, soft nebula colours laid over the gradient.
    float star_density = 900;
    unsigned seed = 1;
    bool round = false;             // the field cut to the largest disc of the drawing
    Color star_color = Color::white();
    std::vector<Color> nebulae;

    // Planet disc: lit side `fill`, dark side `shade`, stripes and an optional ring.
    Color shade = {10, 10, 40, 255};
    int bands = 0;
    bool ring = false;
    Color ring_color = {220, 200, 160, 200};
    std::optional<Color> glow;

    // Icon: a glyph over a base shape (circle, rounded rectangle or none).
    std::string glyph;
    Color glyph_color = Color::white();
    float glyph_scale = 0.6f;
    SpriteShape base = SpriteShape::Circle;
    bool base_visible = true;

    std::string file;  // PNG path, absolute once loaded
};

}  // namespace draw
