#include "engine/ui/ui_system.h"

#include "engine/engine.h"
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

void UISystem::Refresh() {
    LayoutRebuilder::RebuildAll(engine_);
    list_.Build(engine_);
}

void UISystem::OnInput(engine::Engine&) {
    std::vector<PointerInput> events = Input::BeginFrame();
    Refresh();
    for (const PointerInput& e : events) events_.Process(e, list_);
    events_.UpdateSelected();
}

void UISystem::OnDraw(engine::Engine&) {
    Refresh();
    if (!painter_) return;
    painter_->BeginFrame();
    list_.Paint(*painter_);
    painter_->EndFrame();
}

}  // namespace ui
