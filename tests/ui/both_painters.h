#pragma once

#include <optional>

#include "engine/ui/painter.h"

namespace uitest {

// Hands every frame to two painters: one onto a kept picture, one painting in full, so a test can
// compare what an incremental repaint shows with a full paint of the same frame.
class BothPainters final : public ui::Painter {
public:
    BothPainters(ui::Painter& a, ui::Painter& b) : a_(a), b_(b) {}
    void BeginFrame() override { a_.BeginFrame(), b_.BeginFrame(); }
    void DrawSprite(const ui::SpriteDraw& d) override { a_.DrawSprite(d), b_.DrawSprite(d); }
    void DrawText(const ui::TextDraw& d) override { a_.DrawText(d), b_.DrawText(d); }
    void DrawLine(const ui::LineDraw& d) override { a_.DrawLine(d), b_.DrawLine(d); }
    void SetClip(const std::optional<engine::Rect>& clip) override { a_.SetClip(clip), b_.SetClip(clip); }
    void EndFrame() override { a_.EndFrame(), b_.EndFrame(); }
    const ui::TextMeasurer& measurer() const override { return a_.measurer(); }

private:
    ui::Painter& a_;
    ui::Painter& b_;
};

}  // namespace uitest
