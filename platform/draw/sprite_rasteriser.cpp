/*
 * Draws a sprite spec into straight-alpha RGBA pixels at a requested size. rasterise_sprite picks
 * a painter by shape, and the painter composites colours back to front onto a premultiplied float
 * Layer, which finish converts to bytes once at the end. Outlined shapes are given as signed
 * distances in pixels, and a distance becomes a coverage that fades over one pixel at the edge.
 * Painting order therefore decides what hides what: shadow, fill, border, then glyph. Layer::over
 * does no bounds check, so painters must stay inside the layer or clip first.
 */
#include "platform/draw/sprite_rasteriser.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "platform/draw/font_set.h"

namespace draw {
namespace {

struct Premul {
    float r = 0, g = 0, b = 0, a = 0;
};

// Premultiplied float canvas that shapes are composited onto, back to front.
class Layer {
public:
    Layer(int w, int h) : w_(w), h_(h), px_(static_cast<std::size_t>(w) * h) {}

    // Source-over blending of a straight-alpha colour. The caller guarantees that x and y lie
    // inside the layer. Coverage above 1 counts as 1, and zero or less leaves the pixel alone.
    // White with alpha 255 at coverage 0.25 over opaque black gives 0.25 in each colour channel
    // and keeps alpha at 1.
    void over(int x, int y, Color c, float coverage) {
        if (coverage <= 0) return;
        float a = std::min(coverage, 1.0f) * c.a / 255.0f;
        Premul& d = px_[static_cast<std::size_t>(y) * w_ + x];
        float keep = 1 - a;
        d.r = c.r / 255.0f * a + d.r * keep;
        d.g = c.g / 255.0f * a + d.g * keep;
        d.b = c.b / 255.0f * a + d.b * keep;
        d.a = a + d.a * keep;
    }

    PixelImage finish() const {
        PixelImage img{w_, h_, std::vector<std::uint8_t>(px_.size() * 4)};
        for (std::size_t i = 0; i < px_.size(); ++i) {
            const Premul& p = px_[i];
            std::uint8_t* o = img.rgba.data() + i * 4;
            // Nearly transparent pixels become plain zeros, since dividing by their alpha below
            // would blow up or amplify rounding noise.
            if (p.a <= 0.0001f) {
                o[0] = o[1] = o[2] = o[3] = 0;
                continue;
            }
            // Dividing by alpha undoes the premultiplication: a stored 0.25 at alpha 0.5 is a true
            // 0.5, written as 128.
            auto ch = [&](float v) { return static_cast<std::uint8_t>(std::clamp(v / p.a, 0.0f, 1.0f) * 255 + 0.5f); };
            o[0] = ch(p.r);
            o[1] = ch(p.g);
            o[2] = ch(p.b);
            o[3] = static_cast<std::uint8_t>(std::clamp(p.a, 0.0f, 1.0f) * 255 + 0.5f);
        }
        return img;
    }

    int width() const { return w_; }
    int height() const { return h_; }

    // Keeps only the largest centred disc, its edge anti-aliased.
    void cut_to_disc() {
        float cx = w_ * 0.5f, cy = h_ * 0.5f, r = std::min(w_, h_) * 0.5f;
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                // Measured from the pixel centre: with r = 50, a pixel 49.5 away is kept whole,
                // one 50 away is halved and one 50.5 away vanishes. Scaling all four premultiplied
                // channels alike fades the pixel without shifting its colour.
                float keep = std::clamp(r + 0.5f - std::hypot(x + 0.5f - cx, y + 0.5f - cy), 0.0f, 1.0f);
                Premul& d = px_[static_cast<std::size_t>(y) * w_ + x];
                d.r *= keep, d.g *= keep, d.b *= keep, d.a *= keep;
            }
    }

private:
    int w_, h_;
    std::vector<Premul> px_;
};

struct Box {
    float cx, cy, hw, hh;  // centre and half extents, pixels
};

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Mixes alpha along with the colours. t is clamped first, so callers may pass positions beyond
// either end and no channel can leave the byte range.
Color lerp(Color a, Color b, float t) {
    t = clamp01(t);
    auto l = [t](std::uint8_t x, std::uint8_t y) { return static_cast<std::uint8_t>(x + (y - x) * t + 0.5f); };
    return {l(a.r, b.r), l(a.g, b.g), l(a.b, b.b), l(a.a, b.a)};
}

// Shrinks the box by r, measures the distance to that smaller box, then subtracts r, which rounds
// the corners. For half extents of 10 and r = 2, the centre gives -8 - 2 = -10 and a point on the
// middle of a side gives 2 - 2 = 0.
float sd_round_box(float px, float py, const Box& b, float r) {
    float qx = std::fabs(px - b.cx) - b.hw + r;
    float qy = std::fabs(py - b.cy) - b.hh + r;
    float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

// Signed distance of the entry's outline; negative inside.
float outline_distance(SpriteShape shape, float px, float py, const Box& b, float radius_px, float ring_px) {
    switch (shape) {
        case SpriteShape::Circle:
        case SpriteShape::Planet: {
            float r = std::min(b.hw, b.hh);
            return std::hypot(px - b.cx, py - b.cy) - r;
        }
        case SpriteShape::Ring: {
            float r = std::min(b.hw, b.hh);
            // The ring is a band around a centre line set half a thickness inside the box, so its
            // outer edge still touches the box. With r = 50 and ring_px = 12 the line lies at 44,
            // and the distance is zero at both 38 and 50.
            float mid = r - ring_px * 0.5f;
            return std::fabs(std::hypot(px - b.cx, py - b.cy) - mid) - ring_px * 0.5f;
        }
        default:
            // A radius beyond half the shorter side would turn the shrunken box inside out, so it
            // is capped there and gives fully rounded ends.
            return sd_round_box(px, py, b, std::min(radius_px, std::min(b.hw, b.hh)));
    }
}

Color gradient_at(const SpriteSpec& spec, float px, float py, const Box& b) {
    if (!spec.fill_to) return spec.fill;
    // The gradient runs across the box, not the layer. Boxes passed here have non-zero extents,
    // which keeps the divisor above zero.
    float t = spec.horizontal ? (px - (b.cx - b.hw)) / (2 * b.hw) : (py - (b.cy - b.hh)) / (2 * b.hh);
    return lerp(spec.fill, *spec.fill_to, t);
}

// Spec fractions are scaled by the shorter side of the box, which is already inset, so a shadow or
// border here is a little smaller than the same fraction of the whole drawing.
void draw_shape(Layer& layer, const SpriteSpec& spec, SpriteShape shape, const Box& box) {
    float side = std::min(box.hw, box.hh) * 2;
    float radius_px = spec.radius * side;
    float ring_px = std::max(1.0f, spec.thickness * side);
    float border_px = spec.border_width * side;
    // The minimum keeps the division by the blur valid and leaves an unblurred shadow with a
    // one-pixel soft edge.
    float shadow_blur = std::max(0.5f, spec.shadow_blur * side);
    Box shadow_box{box.cx + spec.shadow_dx * side, box.cy + spec.shadow_dy * side, box.hw, box.hh};
    for (int y = 0; y < layer.height(); ++y) {
        float py = y + 0.5f;
        for (int x = 0; x < layer.width(); ++x) {
            float px = x + 0.5f;
            if (spec.shadow) {
                float ds = outline_distance(shape, px, py, shadow_box, radius_px, ring_px);
                // Runs from 1 at one blur width inside the shadow's outline to 0 at one blur width
                // outside, then is smoothed at both ends. With a blur of 4, a distance of 2 gives
                // t = 0.25 and a coverage of about 0.16.
                float t = clamp01(0.5f - ds / (2 * shadow_blur));
                layer.over(x, y, spec.shadow_color, t * t * (3 - 2 * t));
            }
            float d = outline_distance(shape, px, py, box, radius_px, ring_px);
            float coverage = clamp01(0.5f - d);
            if (coverage <= 0) continue;
            layer.over(x, y, gradient_at(spec, px, py, box), coverage);
            // The border lies inside the outline, over the fill. With border_px = 3 it is solid
            // down to a depth of 2.5 and gone at 3.5; the factor coverage keeps the outer edge
            // soft.
            if (border_px > 0) layer.over(x, y, spec.border, coverage * clamp01(d + border_px + 0.5f));
        }
    }
}

// Inset so that a shadow fits inside the drawing.
Box inner_box(const SpriteSpec& spec, int w, int h) {
    float side = static_cast<float>(std::min(w, h));
    float margin = 1;
    // The same margin applies to all sides, so the shape stays centred whichever way its shadow
    // falls. At 100 by 100 with a shadow offset and blur of 0.04 it is 1 + 4 + 4 = 9, leaving half
    // extents of 41. The spare pixel leaves room for the soft edge.
    if (spec.shadow) margin += std::max(std::fabs(spec.shadow_dx), std::fabs(spec.shadow_dy)) * side + spec.shadow_blur * side;
    float hw = std::max(1.0f, w * 0.5f - margin);
    float hh = std::max(1.0f, h * 0.5f - margin);
    return {w * 0.5f, h * 0.5f, hw, hh};
}

// Everything random comes from one generator seeded by the spec, so a field repeats for the same
// spec and size. Adding, removing or reordering a draw from u changes all that is placed after it.
void draw_star_field(Layer& layer, const SpriteSpec& spec) {
    int w = layer.width(), h = layer.height();
    Box full{w * 0.5f, h * 0.5f, w * 0.5f, h * 0.5f};
    std::mt19937 rng(spec.seed);
    std::uniform_real_distribution<float> u(0, 1);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) layer.over(x, y, gradient_at(spec, x + 0.5f, y + 0.5f, full), 1);
    float scale = std::max(w, h) / 960.0f;
    for (const Color& nebula : spec.nebulae) {
        float cx = u(rng) * w, cy = u(rng) * h;
        float rx = (0.25f + 0.35f * u(rng)) * w, ry = (0.12f + 0.2f * u(rng)) * h;
        int x0 = std::max(0, static_cast<int>(cx - rx)), x1 = std::min(w, static_cast<int>(cx + rx));
        int y0 = std::max(0, static_cast<int>(cy - ry)), y1 = std::min(h, static_cast<int>(cy + ry));
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                float dx = (x - cx) / rx, dy = (y - cy) / ry;
                float d2 = dx * dx + dy * dy;
                // Fades from full strength at the centre to zero at the ellipse's rim; halfway out
                // d2 is 0.25 and the strength about 0.56.
                if (d2 < 1) layer.over(x, y, nebula, (1 - d2) * (1 - d2));
            }
    }
    // Density counts stars per million pixels: 900 at 1920 by 1080 gives 1866, while a very small
    // drawing may get none.
    int count = static_cast<int>(spec.star_density * w * h / 1e6f);
    for (int i = 0; i < count; ++i) {
        float cx = u(rng) * w, cy = u(rng) * h;
        // Multiplying random values favours small results, so most stars come out dim and tiny and
        // a few large and bright.
        float bright = 0.35f + 0.65f * u(rng) * u(rng);
        float r = (0.5f + 1.3f * u(rng) * u(rng) * u(rng)) * scale;
        bool glow = bright > 0.8f && u(rng) > 0.6f;
        float reach = glow ? r * 4 : r + 1;
        int x0 = std::max(0, static_cast<int>(cx - reach)), x1 = std::min(w - 1, static_cast<int>(cx + reach));
        int y0 = std::max(0, static_cast<int>(cy - reach)), y1 = std::min(h - 1, static_cast<int>(cy + reach));
        Color c = spec.star_color;
        c.a = static_cast<std::uint8_t>(c.a * bright);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
                float core = clamp01(r + 0.5f - d);
                // The halo peaks at 0.35 and takes the larger value rather than adding, so the
                // core stays as it was.
                if (glow) core = std::max(core, 0.35f * clamp01(1 - d / reach) * clamp01(1 - d / reach));
                layer.over(x, y, c, core);
            }
    }
}

void draw_planet(Layer& layer, const SpriteSpec& spec) {
    int w = layer.width(), h = layer.height();
    float cx = w * 0.5f, cy = h * 0.5f;
    // A ringed planet is smaller to make room for its ring, which reaches about 1.52 r sideways:
    // at 100 pixels, 0.33 gives about 50 from the centre, while 0.42 would give about 64 and be
    // cut off.
    float r = std::min(w, h) * (spec.ring ? 0.33f : 0.42f);
    const float lx = -0.55f, ly = -0.6f, lz = 0.58f;
    // Flattens the ring's ellipse to a unit circle and covers the band between radii 0.72 and
    // 0.98, with a sine for fine streaks. A pixel belongs to the back half above the centre or to
    // the front half below it; painting the disc between the two calls makes the ring pass behind
    // and before the planet.
    auto ring_cover = [&](float px, float py, bool front) {
        if (!spec.ring) return 0.0f;
        float dx = (px - cx) / (r * 1.55f), dy = (py - cy) / (r * 0.42f);
        float rad = std::sqrt(dx * dx + dy * dy);
        if ((py >= cy) != front) return 0.0f;
        float band = 1 - std::fabs(rad - 0.85f) / 0.13f;
        return clamp01(band * 3) * (0.75f + 0.25f * std::sin(rad * 60));
    };
    Color glow = spec.glow.value_or(spec.fill);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            float px = x + 0.5f, py = y + 0.5f;
            float d = std::hypot(px - cx, py - cy);
            // Atmosphere: a soft halo just outside the disc.
            float halo = clamp01(1 - (d - r) / (r * 0.18f));
            if (d > r) layer.over(x, y, glow, 0.45f * halo * halo);
            layer.over(x, y, spec.ring_color, ring_cover(px, py, false));
            float coverage = clamp01(r - d + 0.5f);
            if (coverage > 0) {
                float nx = (px - cx) / r, ny = (py - cy) / r;
                // Height of the sphere's surface towards the viewer. Soft edge pixels can lie
                // slightly beyond r, where the root's argument would be negative without the
                // clamp.
                float nz = std::sqrt(std::max(0.0f, 1 - nx * nx - ny * ny));
                float light = std::max(0.0f, nx * lx + ny * ly + nz * lz);
                Color c = lerp(spec.shade, spec.fill, std::pow(light, 0.7f));
                if (spec.bands > 0) {
                    // ny runs from -1 to 1, so the sine makes spec.bands full cycles from top to
                    // bottom; the nx term bends the stripes.
                    float stripe = 0.5f + 0.5f * std::sin((ny + 0.15f * nx * nx) * spec.bands * 3.14159f);
                    c = lerp(c, lerp(c, spec.shade, 0.5f), stripe * 0.45f);
                }
                layer.over(x, y, c, coverage);
                // Rim light on the lit edge.
                float rim = std::pow(1 - nz, 3.0f) * std::max(0.0f, -(nx * 0.6f + ny * 0.7f));
                layer.over(x, y, glow, coverage * clamp01(rim) * 0.6f);
            }
            layer.over(x, y, spec.ring_color, ring_cover(px, py, true));
        }
    }
}

// The font of the first segment renders the whole string. An empty glyph or a failed font or
// surface step leaves the layer as it was, so an icon still shows its base.
void draw_glyph(Layer& layer, const SpriteSpec& spec) {
    if (spec.glyph.empty()) return;
    FontSet& fonts = FontSet::shared();
    auto segments = fonts.segment(spec.glyph, true, false);
    if (segments.empty()) return;
    int px = std::max(4, static_cast<int>(std::min(layer.width(), layer.height()) * spec.glyph_scale));
    TTF_Font* font = fonts.font(segments.front().font, px);
    if (!font) return;
    SDL_Surface* raw = TTF_RenderUTF8_Blended(font, spec.glyph.c_str(), SDL_Color{255, 255, 255, 255});
    if (!raw) return;
    // In this format alpha is the fourth byte on any byte order, which the alpha lookup below
    // relies on. The white rendering supplies shape alone; colour comes from the spec.
    SDL_Surface* glyph = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!glyph) return;
    // Centre on the glyph's ink, not its advance box, so symbols sit in the middle of the base.
    int minx = glyph->w, miny = glyph->h, maxx = -1, maxy = -1;
    auto alpha = [&](int x, int y) { return static_cast<const std::uint8_t*>(glyph->pixels)[y * glyph->pitch + x * 4 + 3]; };
    for (int y = 0; y < glyph->h; ++y)
        for (int x = 0; x < glyph->w; ++x)
            if (alpha(x, y) > 0) {
                minx = std::min(minx, x), maxx = std::max(maxx, x);
                miny = std::min(miny, y), maxy = std::max(maxy, y);
            }
    // maxx stays -1 when no pixel has ink, as for a space, and nothing is drawn.
    if (maxx >= 0) {
        // Ink in columns 10 to 29 on a layer 64 wide gives 32 - 20 = 12, so it lands on 22 to 41
        // with 22 free columns on either side.
        int ox = layer.width() / 2 - (minx + maxx + 1) / 2;
        int oy = layer.height() / 2 - (miny + maxy + 1) / 2;
        for (int y = miny; y <= maxy; ++y)
            for (int x = minx; x <= maxx; ++x) {
                int tx = x + ox, ty = y + oy;
                if (tx < 0 || ty < 0 || tx >= layer.width() || ty >= layer.height()) continue;
                layer.over(tx, ty, spec.glyph_color, alpha(x, y) / 255.0f);
            }
    }
    SDL_FreeSurface(glyph);
}

void draw_placeholder(Layer& layer) {
    int cell = std::max(4, std::min(layer.width(), layer.height()) / 6);
    for (int y = 0; y < layer.height(); ++y)
        for (int x = 0; x < layer.width(); ++x) {
            bool dark = ((x / cell) + (y / cell)) % 2 == 0;
            bool edge = x < 2 || y < 2 || x >= layer.width() - 2 || y >= layer.height() - 2;
            layer.over(x, y, edge || dark ? Color{255, 0, 255, 255} : Color{30, 0, 30, 255}, 1);
        }
}

}  // namespace

// The layer is at least one pixel each way, so painters that divide by its size stay valid. A Png
// spec that arrives here gets the placeholder pattern.
PixelImage rasterise_sprite(const SpriteSpec& spec, int width, int height) {
    Layer layer(std::max(1, width), std::max(1, height));
    switch (spec.shape) {
        case SpriteShape::StarField:
            draw_star_field(layer, spec);
            if (spec.round) layer.cut_to_disc();
            break;
        case SpriteShape::Planet: draw_planet(layer, spec); break;
        case SpriteShape::Placeholder:
        case SpriteShape::Png: draw_placeholder(layer); break;
        case SpriteShape::Gradient:
        case SpriteShape::RoundedRect: draw_shape(layer, spec, SpriteShape::RoundedRect, inner_box(spec, width, height)); break;
        case SpriteShape::Circle:
        case SpriteShape::Ring: {
            Box b = inner_box(spec, width, height);
            // Squaring the box makes a gradient span the circle itself instead of the full width
            // of an oblong drawing.
            b.hw = b.hh = std::min(b.hw, b.hh);
            draw_shape(layer, spec, spec.shape, b);
            break;
        }
        case SpriteShape::Icon: {
            if (spec.base_visible) {
                Box b = inner_box(spec, width, height);
                if (spec.base == SpriteShape::Circle) b.hw = b.hh = std::min(b.hw, b.hh);
                draw_shape(layer, spec, spec.base, b);
            }
            draw_glyph(layer, spec);
            break;
        }
    }
    return layer.finish();
}

}  // namespace draw
