/*
 * Builds the rating prompt under the given parent and hands its parts to the fields of an
 * AdaptiveRateUS component. The root has a canvas of its own and holds a dark layer, then the
 * panel with texts, five stars and two buttons. The component is returned on an inactive root,
 * which has to be activated to show the prompt.
 */
#include "social/rate_prompt_builder.h"

#include <string>

#include "app/scenes/home_parts.h"
#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"

namespace quabon {

using namespace home;

namespace {

// Over the result popups and the experience popup it takes the place of.
constexpr int kSortingOrder = 30;

}  // namespace

engine::Ref<AdaptiveRateUS> BuildAdaptiveRatePrompt(engine::Transform* parent) {
    auto root = Stretched(parent, "AdaptiveRateUS");
    auto canvas = root->AddComponent<ui::Canvas>();
    // With the override on, the canvas sorts by its own order of 30 and not with its parent.
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(kSortingOrder);
    AddImage(*root, "DarkLayer", true, {1, 1, 1, 0.8f});
    auto prompt = root->AddComponent<AdaptiveRateUS>();

    auto panel = GrowingPanel(root->transform(), "Popup", {1500, 1500});
    prompt->Popup = panel;
    engine::Transform* p = panel->transform();
    prompt->Title = Label(p, "Title", {0, 600}, {1300, 180}, 110, kLabelGold);
    prompt->UpText = Label(p, "UpText", {0, 380}, {1300, 180}, 80);
    for (int i = 0; i < 5; ++i) {
        // Slots lie 240 apart, at x -480 for the first, 0 for the third and 480 for the fifth; at
        // 210 wide they leave gaps of 30.
        auto slot = Rect(p, "Star" + std::to_string(i + 1), {-480.0f + i * 240, 110}, {210, 210});
        AddImage(*slot, "StarEmpty");
        // The full star covers the empty one, and its horizontal fill lets just a part of it show.
        auto star = AddImage(*Stretched(slot->transform(), "Fill"), "Star");
        star->SetType(ui::Image::Type::Filled);
        star->SetFillMethod(ui::FillMethod::Horizontal);
        prompt->Stars[i] = star;
        auto shine = Rect(slot->transform(), "Shine", {0, 0}, {60, 210});
        AddImage(*shine, "Highlight", false, {1, 1, 1, 0.6f});
        // Added in loop order, so OnEffects[i] belongs to Stars[i].
        prompt->OnEffects.push_back(shine);
    }
    prompt->BottomText = Label(p, "BottomText", {0, -170}, {1300, 240}, 65, kSoftWhite);
    prompt->NotNow = AddButton(p, "NotNow", "RedBtn", {-340, -520}, {600, 200});
    prompt->NotNowText = AddText(prompt->NotNow->transform(), "Text", 75);
    prompt->RateUs = AddButton(p, "RateUs", "GreenBtn", {340, -520}, {600, 200});
    prompt->RateText = AddText(prompt->RateUs->transform(), "Text", 75);
    root->SetActive(false);
    return prompt;
}

}  // namespace quabon
