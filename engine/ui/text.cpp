/*
 * Turns a text's settings into styled runs, measures them and draws them. Paint works in a fixed
 * order: tint, then world scale, then shrinking, since the fit must be measured at the size that
 * will be drawn. The preferred sizes leave world scale out.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

#include "engine/transform.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/ui_system.h"

namespace ui {

std::vector<TextRun> Text::runs() const {
    TextRun base;
    base.color = color_;
    base.size = font_size_;
    base.bold = font_style_ == FontStyle::Bold || font_style_ == FontStyle::BoldAndItalic;
    base.italic = font_style_ == FontStyle::Italic || font_style_ == FontStyle::BoldAndItalic;
    if (!rich_text_) {
        base.text = text_;
        // No runs at all for an empty text, the same as the rich-text path gives.
        if (base.text.empty()) return {};
        return {base};
    }
    return ParseRichText(text_, base);
}

float Text::preferredWidth() const { return UISystem::measurer().Measure(runs(), 0, line_spacing_).x; }

float Text::preferredHeight() const {
    // A width of 0 tells the measurer not to wrap.
    float width = overflow_ == HorizontalWrapMode::Wrap ? transform()->rect().width : 0;
    return UISystem::measurer().Measure(runs(), width, line_spacing_).y;
}

void Text::Paint(Painter& painter, float group_alpha) const {
    if (text_.empty()) return;
    CanvasQuad q = QuadOf(transform());
    TextDraw d;
    d.runs = runs();
    d.center = q.center;
    d.size = q.size;
    d.rotation = q.rotation;
    d.mirrored = q.mirrored;
    d.squeeze = Unturn(transform(), q);
    if (d.squeeze < 1e-3f) return;  // edge on
    d.size = q.size;
    d.alignment = alignment_;
    d.wrap = overflow_ == HorizontalWrapMode::Wrap;
    d.line_spacing = line_spacing_;
    d.alpha = group_alpha * tint_.a;
    // The tint's alpha is already in the draw's alpha, so each run keeps its own; multiplying here
    // too would fade it twice.
    for (TextRun& run : d.runs) run.color = {run.color.r * tint_.r, run.color.g * tint_.g, run.color.b * tint_.b, run.color.a};
    // Scaled texts draw at their scaled size, and a text scaled to nothing draws nothing, whatever
    // its rect (a text without a rect still has a font size).
    engine::Vector3 world = transform()->lossyScale();
    // The vertical scale alone sets the letter size; the horizontal one is only checked for zero.
    float scale = std::fabs(world.y);
    if (scale < 1e-4f || std::fabs(world.x) < 1e-4f) return;
    for (TextRun& run : d.runs) run.size *= scale;
    if (shrink_to_fit_ && d.size.x > 1 && d.size.y > 1) {
        const float width = d.wrap ? d.size.x : 0;
        // Colour is left out because it does not change the room needed, so a colour fade does not
        // measure again.
        auto same_shape = [](const TextRun& a, const TextRun& b) {
            return a.text == b.text && a.size == b.size && a.bold == b.bold && a.italic == b.italic;
        };
        const TextMeasurer* measurer = &painter.measurer();
        if (!fitted_ || fitted_->measurer != measurer || fitted_->width != width || fitted_->line_spacing != d.line_spacing ||
            !std::equal(d.runs.begin(), d.runs.end(), fitted_->runs.begin(), fitted_->runs.end(), same_shape))
            fitted_ = Fitted{measurer, d.runs, width, d.line_spacing, measurer->Measure(d.runs, width, d.line_spacing)};
        // Measured before shrinking. An unwrapped text needing 300 x 40 in a 200 x 30 rect gets
        // the smaller of 0.67 and 0.75; a wrapped one is judged by height alone.
        engine::Vector2 need = fitted_->need;
        float fit = 1;
        if (!d.wrap && need.x > d.size.x) fit = d.size.x / need.x;
        if (need.y > d.size.y) fit = std::min(fit, d.size.y / need.y);
        if (fit < 1)
            for (TextRun& run : d.runs) run.size *= fit;
    }
    painter.DrawText(d);
}

}  // namespace ui
