#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/headless_runner.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/image.h"
#include "engine/ui/input.h"
#include "engine/ui/screen.h"
#include "engine/ui/ui_system.h"

namespace uitest {

using engine::GameObject;
using engine::Ref;
using engine::Vector2;

// Writes every pointer event its object receives into a shared log, as "event name".
struct Recorder : engine::Behaviour,
                  ui::IPointerEnterHandler,
                  ui::IPointerExitHandler,
                  ui::IPointerDownHandler,
                  ui::IPointerUpHandler,
                  ui::IPointerClickHandler {
    std::vector<std::string>* log = nullptr;
    void add(const char* what) {
        if (log) log->push_back(std::string(what) + " " + gameObject()->name());
    }
    void OnPointerEnter(ui::PointerEventData&) override { add("enter"); }
    void OnPointerExit(ui::PointerEventData&) override { add("exit"); }
    void OnPointerDown(ui::PointerEventData&) override { add("down"); }
    void OnPointerUp(ui::PointerEventData&) override { add("up"); }
    void OnPointerClick(ui::PointerEventData&) override { add("click"); }
};

// A headless engine with the UI system; the screen is the reference canvas, so screen pixels and
// canvas units coincide.
class UiTest : public ::testing::Test {
protected:
    engine::HeadlessRunner run;
    ui::UISystem ui{run.engine()};

    UiTest() {
        ui::Input::Reset();
        ui::Screen::SetSize(ui::Screen::kReferenceWidth, ui::Screen::kReferenceHeight);
    }
    ~UiTest() override { ui::Input::Reset(); }

    Ref<GameObject> MakeCanvas(const std::string& name, int order = 0, GameObject* parent = nullptr,
                               bool override_sorting = false) {
        auto go = GameObject::Create(name);
        if (parent) {
            go->transform()->SetParent(parent->transform(), false);
            go->transform()->SetAnchorMin({0, 0});
            go->transform()->SetAnchorMax({1, 1});
            go->transform()->SetSizeDelta({0, 0});
            go->transform()->SetAnchoredPosition({0, 0});
        }
        auto canvas = go->AddComponent<ui::Canvas>();
        canvas->SetSortingOrder(order);
        canvas->SetOverrideSorting(override_sorting);
        return go;
    }

    // A rect centred at `centre` (relative to the parent's centre), with an image unless told not.
    Ref<GameObject> MakeBox(const std::string& name, GameObject* parent, Vector2 centre, Vector2 size,
                            bool image = true) {
        auto go = GameObject::Create(name);
        go->transform()->SetParent(parent->transform(), false);
        go->transform()->SetAnchoredPosition(centre);
        go->transform()->SetSizeDelta(size);
        if (image) go->AddComponent<ui::Image>();
        return go;
    }

    void Press(int pointer, Vector2 p) { ui::Input::QueuePointer(pointer, ui::PointerPhase::Down, p); }
    void Move(int pointer, Vector2 p) { ui::Input::QueuePointer(pointer, ui::PointerPhase::Move, p); }
    void Release(int pointer, Vector2 p) { ui::Input::QueuePointer(pointer, ui::PointerPhase::Up, p); }
    // Canvas coordinates of the reference canvas centre plus an offset.
    static Vector2 At(float dx, float dy) { return {960 + dx, 1708 + dy}; }
};

}  // namespace uitest
