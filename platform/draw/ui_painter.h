#pragma once

#include <optional>

#include "engine/ui/painter.h"
#include "platform/draw/font_text_measurer.h"
#include "platform/draw/input_event.h"
#include "platform/draw/renderer.h"

namespace draw {

// Paints the UI toolkit's canvases with a drawing back end: canvas units (y up) become design units
// (y down) of the same 1920 x 3416 area.
class UiPainter final : public ui::Painter {
public:
    explicit UiPainter(Renderer& renderer, Color clear = {6, 8, 28, 255});

    void BeginFrame() override;
    void DrawSprite(const ui::SpriteDraw& draw) override;
    void DrawText(const ui::TextDraw& draw) override;
    void DrawLine(const ui::LineDraw& draw) override;
    void SetClip(const std::optional<engine::Rect>& clip) override;
    void EndFrame() override;
    const ui::TextMeasurer& measurer() const override { return measurer_; }

    Renderer& renderer() { return renderer_; }

private:
    class Measurer final : public ui::TextMeasurer {
    public:
        engine::Vector2 Measure(const std::vector<ui::TextRun>& runs, float max_width, float line_spacing) const override;

    private:
        FontTextMeasurer fonts_;
    };

    Renderer& renderer_;
    Color clear_;
    Measurer measurer_;
    bool clipped_ = false;
};

// Window input into the toolkit's input queue (design units become screen pixels, y up). Returns
// false for events the toolkit does not take (quit, focus), which the caller handles.
bool ForwardToUi(const InputEvent& event);

// Converts between the toolkit's and the drawing's types.
Color ToDrawColor(engine::Color c);
std::vector<TextRun> ToDrawRuns(const std::vector<ui::TextRun>& runs);

}  // namespace draw
