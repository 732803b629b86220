#pragma once

#include <cstdint>

#include "engine/engine_system.h"
#include "engine/math/vector.h"
#include "engine/ui/event_system.h"
#include "engine/ui/painter.h"
#include "engine/ui/render_list.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace ui {

// Hooks the toolkit into the engine's frame: at the input step it lays out, collects what the
// canvases draw and hands the frame's pointer events to the event system; at the draw step it lays
// out again and paints. The draw list is kept between frames and redone only from what changed
// (see RenderList); a frame in which nothing changed (engine::SceneChanges) paints nothing, so the
// last picture stays. One per engine; it registers itself and unregisters when destroyed.
class UISystem final : public engine::EngineSystem {
public:
    explicit UISystem(engine::Engine& engine);
    ~UISystem() override;
    UISystem(const UISystem&) = delete;
    UISystem& operator=(const UISystem&) = delete;

    static UISystem* Current();
    // The painter's measurer, or an estimate when nothing paints.
    static const TextMeasurer& measurer();

    // Not owned; null draws nothing (layout still runs). A new painter paints in the next frame.
    void SetPainter(Painter* painter);
    Painter* painter() const { return painter_; }
    EventSystem& eventSystem() { return events_; }
    const RenderList& renderList() const { return list_; }

    // Lays out and brings the draw and hit list up to date now (the frame does this by itself).
    void Refresh();
    // Paints in the next frame even if nothing changed (the window was uncovered or resized).
    void RequestRepaint() { repaint_ = true; }
    // Whether the last frame painted.
    bool paintedLastFrame() const { return painted_last_frame_; }
    std::uint64_t framesPainted() const { return frames_painted_; }
    engine::GameObject* Raycast(engine::Vector2 canvas_point) const { return list_.Raycast(canvas_point); }

    void OnInput(engine::Engine& engine) override;
    void OnDraw(engine::Engine& engine) override;

private:
    engine::Engine& engine_;
    Painter* painter_ = nullptr;
    EventSystem events_;
    RenderList list_;
    UISystem* previous_ = nullptr;
    bool repaint_ = true;
    bool painted_last_frame_ = false;
    std::uint64_t painted_at_ = 0;  // SceneChanges::any() of the last painted frame
    std::uint64_t frames_painted_ = 0;
};

}  // namespace ui
