/*
 * Works out how large a rect wants to be on each axis and applies those sizes down a hierarchy. A
 * size query takes the layout element's value when there is one and otherwise measures the
 * object's text and layout group. A rebuild resizes an object by its fitter first and then has its
 * group place the children, so a parent is settled before its children are visited.
 */
#include "engine/ui/layout_utility.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/component_lookup.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/text.h"

namespace ui {
namespace {

// What the object itself needs: the larger of its text and its layout group.
float content_size(const engine::Transform* rect, int axis, int kind) {
    const engine::GameObject& go = *rect->gameObject();
    float size = 0;
    if (auto* group = EnabledComponent<LayoutGroup>(go))
        size = std::max(size, kind == 0 ? group->MinSize(axis) : kind == 1 ? group->PreferredSize(axis) : group->FlexibleSize(axis));
    // Text contributes to the preferred size (kind 1) only; for the other kinds an object without
    // a group yields 0.
    if (auto* text = EnabledComponent<Text>(go); text && kind == 1)
        size = std::max(size, axis == 0 ? text->preferredWidth() : text->preferredHeight());
    return size;
}

float element_value(const engine::Transform* rect, int axis, int kind) {
    auto* e = EnabledComponent<LayoutElement>(*rect->gameObject());
    if (!e) return -1;
    switch (kind) {
        case 0: return axis == 0 ? e->minWidth : e->minHeight;
        case 1: return axis == 0 ? e->preferredWidth : e->preferredHeight;
        default: return axis == 0 ? e->flexibleWidth : e->flexibleHeight;
    }
}

// A negative value means "not set", both for a missing layout element and for a field left
// negative. Zero counts as set and hides the content's size.
float get(const engine::Transform* rect, int axis, int kind) {
    float v = element_value(rect, axis, kind);
    return v >= 0 ? v : content_size(rect, axis, kind);
}

void fit(engine::Transform* rect) {
    auto* fitter = EnabledComponent<ContentSizeFitter>(*rect->gameObject());
    if (!fitter) return;
    // The width is applied before the height is queried, so a height that depends on the width
    // sees the new one.
    for (int axis = 0; axis < 2; ++axis) {
        auto mode = axis == 0 ? fitter->horizontalFit : fitter->verticalFit;
        if (mode == ContentSizeFitter::FitMode::Unconstrained) continue;
        float size = mode == ContentSizeFitter::FitMode::MinSize ? LayoutUtility::GetMinSize(rect, axis)
                                                                 : LayoutUtility::GetPreferredSize(rect, axis);
        rect->SetSizeWithCurrentAnchors(axis == 0 ? engine::Transform::Axis::Horizontal : engine::Transform::Axis::Vertical,
                                        size);
    }
}

void rebuild(engine::Transform* rect) {
    if (!rect->gameObject()->activeInHierarchy()) return;
    fit(rect);
    if (auto* group = EnabledComponent<LayoutGroup>(*rect->gameObject())) group->SetLayout();
    for (const auto& child : rect->children()) rebuild(child->transform());
}

}  // namespace

float LayoutUtility::GetMinSize(const engine::Transform* rect, int axis) { return get(rect, axis, 0); }

float LayoutUtility::GetPreferredSize(const engine::Transform* rect, int axis) {
    // The minimum is a floor: a minimum of 80 with a preferred size of 50 gives 80.
    return std::max(GetMinSize(rect, axis), get(rect, axis, 1));
}

float LayoutUtility::GetFlexibleSize(const engine::Transform* rect, int axis) { return get(rect, axis, 2); }

void LayoutRebuilder::RebuildAll(const engine::Engine& engine) {
    for (const engine::Scene& scene : engine.loadedScenes())
        for (const auto& root : engine.RootsOf(scene)) rebuild(root->transform());
}

void LayoutRebuilder::Rebuild(const std::vector<engine::Transform*>& objects) {
    for (engine::Transform* rect : objects) {
        // Skips only this entry, whereas rebuild() drops the whole subtree of an inactive object.
        if (!rect->gameObject()->activeInHierarchy()) continue;
        fit(rect);
        if (auto* group = EnabledComponent<LayoutGroup>(*rect->gameObject())) group->SetLayout();
    }
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(engine::Transform* rect) {
    if (rect) rebuild(rect);
}

}  // namespace ui
