/*
 * Turns the UI toolkit's draw requests into renderer commands, and window input into entries in
 * the toolkit's input queue. Positions cross between y up and y down, in both directions, by
 * subtracting from the same height. A frame runs from BeginFrame through the draw calls to
 * EndFrame. During it SetClip keeps at most one clip on the renderer, tracked by clipped_, so that
 * pushes and pops stay paired.
 */
#include "platform/draw/ui_painter.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/input.h"
#include "engine/ui/screen.h"

namespace draw {
namespace {

constexpr float kHeight = ui::Screen::kReferenceHeight;

Point to_design(engine::Vector2 p) { return {p.x, kHeight - p.y}; }

// Takes a centre and gives the top-left corner that Rect starts from. With a height of 3416, a 200
// x 100 box centred at (960, 3316) has its design centre at (960, 100) and becomes (860, 50, 200,
// 100).
Rect centred_rect(engine::Vector2 center, engine::Vector2 size) {
    Point c = to_design(center);
    return {c.x - size.x / 2, c.y - size.y / 2, size.x, size.y};
}

// The clamp comes first because a value above 1 would not fit the byte; 0.5 gives 127.5, which
// rounds to 128.
std::uint8_t channel(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

}  // namespace

Color ToDrawColor(engine::Color c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }

std::vector<TextRun> ToDrawRuns(const std::vector<ui::TextRun>& runs) {
    std::vector<TextRun> out;
    out.reserve(runs.size());
    for (const ui::TextRun& r : runs) out.push_back({r.text, ToDrawColor(r.color), r.size, r.bold, r.italic});
    return out;
}

engine::Vector2 UiPainter::Measurer::Measure(const std::vector<ui::TextRun>& runs, float max_width,
                                             float line_spacing) const {
    TextBlock block{ToDrawRuns(runs), max_width, line_spacing};
    TextSize size = fonts_.measure(block);
    return {size.width, size.height};
}

UiPainter::UiPainter(Renderer& renderer, Color clear) : renderer_(renderer), clear_(clear) {}

void UiPainter::BeginFrame() {
    clipped_ = false;
    renderer_.begin_frame(clear_);
}

void UiPainter::EndFrame() {
    // A clip left from the last SetClip is popped before the frame closes, which is why BeginFrame
    // can reset the flag without a pop.
    if (clipped_) renderer_.pop_clip();
    clipped_ = false;
    renderer_.end_frame();
}

void UiPainter::DrawSprite(const ui::SpriteDraw& d) {
    SpriteCommand cmd;
    cmd.sprite = d.sprite;
    cmd.rect = centred_rect(d.center, d.size);
    cmd.rotation = d.rotation;
    cmd.squeeze = d.squeeze;
    cmd.mirrored = d.mirrored;
    cmd.color = ToDrawColor(d.color);
    // Fill settings are copied for filled sprites alone; the others keep the command's defaults.
    if (d.filled) {
        cmd.fill = d.fill_method == ui::FillMethod::Horizontal ? FillMethod::Horizontal
                   : d.fill_method == ui::FillMethod::Vertical ? FillMethod::Vertical
                                                               : FillMethod::Radial;
        cmd.fill_amount = d.fill_amount;
        cmd.fill_from_end = d.fill_from_end;
    }
    cmd.preserve_aspect = d.preserve_aspect;
    renderer_.draw_sprite(cmd);
}

void UiPainter::DrawText(const ui::TextDraw& d) {
    TextCommand cmd;
    cmd.block.runs = ToDrawRuns(d.runs);
    cmd.block.max_width = d.wrap ? d.size.x : 0;
    cmd.block.line_spacing = d.line_spacing;
    cmd.rect = centred_rect(d.center, d.size);
    cmd.rotation = d.rotation;
    cmd.squeeze = d.squeeze;
    cmd.mirrored = d.mirrored;
    cmd.alpha = d.alpha;
    // Relies on the alignment values running row by row from the top left, 0 to 8: 5 gives 5 % 3 =
    // 2, right, and 5 / 3 = 1, middle.
    int a = static_cast<int>(d.alignment);
    cmd.h_align = a % 3 == 0 ? HAlign::Left : a % 3 == 1 ? HAlign::Centre : HAlign::Right;
    cmd.v_align = a / 3 == 0 ? VAlign::Top : a / 3 == 1 ? VAlign::Middle : VAlign::Bottom;
    renderer_.draw_text(cmd);
}

void UiPainter::DrawLine(const ui::LineDraw& d) {
    PolylineCommand cmd;
    cmd.points.reserve(d.points.size());
    for (engine::Vector2 p : d.points) cmd.points.push_back(to_design(p));
    cmd.width = d.width;
    cmd.color = ToDrawColor(d.color);
    renderer_.draw_polyline(cmd);
}

void UiPainter::SetClip(const std::optional<engine::Rect>& clip) {
    // A new clip replaces the previous one instead of nesting inside it.
    if (clipped_) renderer_.pop_clip();
    clipped_ = false;
    if (!clip) return;
    // The clip's upper edge becomes y: a yMax of 300 gives 3116 when the height is 3416.
    renderer_.push_clip({clip->x, kHeight - clip->yMax(), clip->width, clip->height});
    clipped_ = true;
}

bool ForwardToUi(const InputEvent& e) {
    auto screen = [&] { return ui::Screen::CanvasToScreen({e.position.x, kHeight - e.position.y}); };
    auto key = [](Key k) {
        switch (k) {
            case Key::Back: return ui::KeyCode::Escape;
            case Key::Backspace: return ui::KeyCode::Backspace;
            case Key::Delete: return ui::KeyCode::Delete;
            case Key::Enter: return ui::KeyCode::Return;
            case Key::Left: return ui::KeyCode::LeftArrow;
            case Key::Right: return ui::KeyCode::RightArrow;
            case Key::Home: return ui::KeyCode::Home;
            case Key::End: return ui::KeyCode::End;
            // Keys without a counterpart are still queued, as None, and reported as taken.
            default: return ui::KeyCode::None;
        }
    };
    switch (e.type) {
        case InputType::PointerDown: ui::Input::QueuePointer(e.pointer, ui::PointerPhase::Down, screen()); return true;
        case InputType::PointerMove: ui::Input::QueuePointer(e.pointer, ui::PointerPhase::Move, screen()); return true;
        case InputType::PointerUp: ui::Input::QueuePointer(e.pointer, ui::PointerPhase::Up, screen()); return true;
        case InputType::KeyDown:
            // Backspace goes in both as a text character and as a key, so code reading either one
            // sees it.
            if (e.key == Key::Backspace) ui::Input::QueueText("\b");
            ui::Input::QueueKey(key(e.key), true);
            return true;
        case InputType::KeyUp: ui::Input::QueueKey(key(e.key), false); return true;
        case InputType::Text: ui::Input::QueueText(e.text); return true;
        default: return false;
    }
}

}  // namespace draw
