/*
 * Drives the UI twice per engine frame: input refreshes the list and then routes pointer events
 * through it, while draw refreshes again to catch whatever changed since, then paints only if
 * there is something new to show. The static accessors reach the instance held in one static slot,
 * which each constructor takes over.
 */
#include "engine/ui/ui_system.h"

#include "engine/engine.h"
#include "engine/scene_changes.h"
#include "engine/ui/input.h"
#include "engine/ui/layout_utility.h"

namespace ui {
namespace {

UISystem*& current_slot() {
    static UISystem* current = nullptr;
    return current;
}

}  // namespace

UISystem::UISystem(engine::Engine& engine) : engine_(engine), previous_(current_slot()) {
    current_slot() = this;
    engine_.AddSystem(this);
}

UISystem::~UISystem() {
    engine_.RemoveSystem(this);
    if (current_slot() == this) current_slot() = previous_;
}

UISystem* UISystem::Current() { return current_slot(); }

const TextMeasurer& UISystem::measurer() {
    static const EstimateTextMeasurer estimate;
    UISystem* ui = Current();
    return ui && ui->painter_ ? ui->painter_->measurer() : estimate;
}

void UISystem::SetPainter(Painter* painter) {
    if (painter != painter_) repaint_ = true;
    painter_ = painter;
}

void UISystem::Refresh() {
    list_.Update(engine_);
    // Layouts run every frame (their settings are plain fields) but set only what differs, so an
    // unchanged layout leaves the list as it is.
    LayoutRebuilder::Rebuild(list_.laidOutObjects());
    // Picks up what the layouts have just set, so hit tests and painting work from the new places.
    list_.Update(engine_);
}

void UISystem::OnInput(engine::Engine&) {
    std::vector<PointerInput> events = Input::BeginFrame();
    Refresh();
    for (const PointerInput& e : events) events_.Process(e, list_);
    events_.UpdateSelected();
}

void UISystem::OnDraw(engine::Engine&) {
    Refresh();
    painted_last_frame_ = false;
    if (!painter_) return;
    // Read after Refresh, so changes made by its layouts count as painted and do not force another
    // paint next frame.
    std::uint64_t changes = engine::SceneChanges::any();
    if (!repaint_ && changes == painted_at_) return;
    repaint_ = false;
    painted_at_ = changes;
    painter_->BeginFrame();
    list_.Paint(*painter_);
    painter_->EndFrame();
    painted_last_frame_ = true;
    ++frames_painted_;
}

}  // namespace ui
