#pragma once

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
// out again and paints. One per engine; it registers itself and unregisters when destroyed.
class UISystem final : public engine::EngineSystem {
public:
    explicit UISystem(engine::Engine& engine);
    ~UISystem() override;
    UISystem(const UISystem&) = delete;
    UISystem& operator=(const UISystem&) = delete;

    static UISystem* Current();
    // The painter's measurer, or an estimate when nothing paints.
    static const TextMeasurer& measurer();

    // Not owned; null draws nothing (layout still runs).
    void SetPainter(Painter* painter) { painter_ = painter; }
    Painter* painter() const { return painter_; }
    EventSystem& eventSystem() { return events_; }
    const RenderList& renderList() const { return list_; }

    // Lays out and rebuilds the draw and hit list now (the frame does this by itself).
    void Refresh();
    engine::GameObject* Raycast(engine::Vector2 canvas_point) const { return list_.Raycast(canvas_point); }

    void OnInput(engine::Engine& engine) override;
    void OnDraw(engine::Engine& engine) override;

private:
    engine::Engine& engine_;
    Painter* painter_ = nullptr;
    EventSystem events_;
    RenderList list_;
    UISystem* previous_ = nullptr;
};

}  // namespace ui
