#pragma once

#include "engine/behaviour.h"
#include "engine/ui/roles.h"

namespace ui {

// A surface that graphics under it draw on. A root canvas covers the screen; a nested canvas with
// override sorting draws on its own sorting order (lifting its element above a dark layer), one
// without draws with its parent canvas.
class Canvas : public engine::Behaviour {
public:
    Canvas() { AddRoles(role::kCanvas); }

    int sortingOrder() const { return sorting_order_; }
    void SetSortingOrder(int order);
    bool overrideSorting() const { return override_sorting_; }
    void SetOverrideSorting(bool on);

    bool isRootCanvas() const;
    // The outermost canvas above (or this one).
    Canvas* rootCanvas() const;
    // The sorting order this canvas draws with: its own when root or overriding, else its parent's.
    int renderOrder() const;

    void Awake() override;

private:
    int sorting_order_ = 0;
    bool override_sorting_ = false;
};

// Fades everything under it and decides whether it takes pointer events.
// Its values are kept with the placements of the draw list, so a change flags its transform.
class CanvasGroup : public engine::Behaviour {
public:
    CanvasGroup() { AddRoles(role::kCanvasGroup); }

    float alpha() const { return alpha_; }
    void SetAlpha(float alpha);
    bool interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    bool blocksRaycasts() const { return blocks_raycasts_; }
    void SetBlocksRaycasts(bool on);
    bool ignoreParentGroups() const { return ignore_parent_groups_; }
    void SetIgnoreParentGroups(bool on);

private:
    void Changed();

    float alpha_ = 1;
    bool interactable_ = true;
    bool blocks_raycasts_ = true;
    bool ignore_parent_groups_ = false;
};

// Clips the drawing and the pointer hits of everything under it to its rect (scroll views).
class RectMask2D : public engine::Behaviour {
public:
    RectMask2D() { AddRoles(role::kMask); }
};

}  // namespace ui
