// The tutorial overlay's scene objects on the play screen.

#include "crossword/tutorial_builder.h"

#include "crossword/builder_parts.h"
#include "crossword/grid_ui_script.h"
#include "crossword/tutorial_script.h"

namespace quabon {

using namespace building;

namespace {

Ref<ui::Canvas> CanvasOf(GameObject* go) {
    if (!go) return {};
    if (auto canvas = go->GetComponent<ui::Canvas>()) return canvas;
    return go->AddComponent<ui::Canvas>();
}

// Steps lift what they show above the dark layer (the letters at 4, abilities and the board's
// aliens at 3); the cards that speak of them stand above those, and the pointing hand above all.
constexpr int kCardOrder = 5;
constexpr int kHandOrder = 6;

// A card: a panel at scale 0, hidden, with its text.
Ref<GameObject> Card(Transform* parent, const char* name, Vector2 at, Vector2 size, Ref<ui::Text>& text,
                     const char* sprite = "Popup") {
    auto card = MakeRect(name, parent, at, size);
    auto sorting = card->AddComponent<ui::Canvas>();
    sorting->SetOverrideSorting(true);
    sorting->SetSortingOrder(kCardOrder);
    AddImage(*card, sprite, false);
    text = AddText(card->transform(), "Text", "", 62, Color::white());
    text->transform()->SetSizeDelta({-80, 0});
    text->SetHorizontalOverflow(ui::HorizontalWrapMode::Wrap);
    card->transform()->SetLocalScale({0, 0, 0});
    card->SetActive(false);
    return card;
}

Ref<GameObject> Dashes(Transform* parent, const char* name, int letters) {
    auto dashes = MakeRect(name, parent, {0, 0}, {letters * 200.0f, 40});
    for (int i = 0; i < letters; ++i) {
        auto dash = MakeRect("Dash", dashes->transform(), {(i - (letters - 1) / 2.0f) * 200, 0}, {150, 18});
        AddImage(*dash, "", false, Color::white());
    }
    dashes->AddComponent<ui::Canvas>();
    dashes->SetActive(false);
    return dashes;
}

}  // namespace

Ref<TutorialScript> BuildTutorialOverlay(GridUIScript& board, Transform* canvas, Transform* letters) {
    auto overlay = MakeRect("Tutorial", canvas, {0, 0}, {0, 0});
    Stretch(overlay->transform());
    // The dark layer takes touches while a step has darkened the screen (what the step lifts above
    // it stays touchable); at rest, and behind the result popup's pointing hand, it lets them through.
    AddImage(*overlay, "", false, Color{0, 0, 0, 0});
    auto sorting = overlay->AddComponent<ui::Canvas>();
    sorting->SetOverrideSorting(true);
    sorting->SetSortingOrder(2);
    auto t = overlay->AddComponent<TutorialScript>();
    Transform* root = overlay->transform();

    auto tap = MakeRect("TapScreen", root, {0, 0}, {0, 0});
    Stretch(tap->transform());
    AddImage(*tap, "", true, Color::clear());
    t->TapScreen = tap->AddComponent<ui::Button>();
    tap->SetActive(false);

    t->Matcher = Card(root, "Matcher", {0, 420}, {1760, 300}, t->MatcherTxt);
    t->DailyAbility = Card(root, "DailyAbility", {0, 300}, {609, 797}, t->DailyAbilityTxt, "Alien");
    // The alien's words stand on a card above it, inside the board's frame.
    auto bubble = MakeRect("Bubble", t->DailyAbility->transform(), {0, 620}, {1560, 330});
    AddImage(*bubble, "Popup", false);
    t->DailyAbilityTxt->transform()->SetParent(bubble->transform(), false);
    Stretch(t->DailyAbilityTxt->transform());
    t->DailyAbilityTxt->transform()->SetSizeDelta({-80, -40});
    t->DailySpinnerSide = Card(root, "DailySpinnerSide", {0, 500}, {1400, 360}, t->DailySpinnerSideTxt);
    t->SpinnerDown = Card(root, "SpinnerDown", {0, -600}, {1400, 360}, t->SpinnerDownTxt);
    // Above the daily result popup whose gift the hand points at.
    t->GetYourReveal = MakeRect("GetYourReveal", root, {0, 1320}, {1600, 260});
    AddImage(*t->GetYourReveal, "Popup", false);
    t->GetYourRevealTxt = AddText(t->GetYourReveal->transform(), "Text", "", 68, Color::white());
    t->GetYourRevealTxt->transform()->SetSizeDelta({-80, -40});
    t->GetYourRevealTxt->SetHorizontalOverflow(ui::HorizontalWrapMode::Wrap);
    t->GetYourReveal->SetActive(false);
    t->alioRocket = "Rocket";
    t->alioOtherAbilities = "Alien";

    // The placeholders sit beside the wheel's letters so that their local height matches the
    // wheel's own frame.
    Transform* dashes_parent = letters ? letters->parent() : root;
    t->CatDashes = Dashes(dashes_parent, "CatDashes", 3);
    t->ActDashes = Dashes(dashes_parent, "ActDashes", 3);

    auto hand = MakeRect("Hand", root, {0, 0}, {170, 170});
    AddImage(*hand, "Hand", false);
    // Above the lifted wheel and buttons it points at.
    auto hand_canvas = hand->AddComponent<ui::Canvas>();
    hand_canvas->SetOverrideSorting(true);
    hand_canvas->SetSortingOrder(kHandOrder);
    hand->SetActive(false);
    t->Hand = hand;

    if (letters) {
        t->Letters = letters;
        t->LettersCanvas = CanvasOf(letters->gameObject());
    }
    if (board.Hint.image) t->Hint = board.Hint.image->gameObject();
    if (board.Pointer.image) t->Pointer = board.Pointer.image->gameObject();
    if (board.Rocket.image) t->Rocket = board.Rocket.image->gameObject();
    t->HintCanvas = CanvasOf(t->Hint.get());
    t->PointCanvas = CanvasOf(t->Pointer.get());
    t->RocketCanvas = CanvasOf(t->Rocket.get());
    t->Create();
    overlay->SetActive(false);
    return t;
}

}  // namespace quabon
