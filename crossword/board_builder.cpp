#include "crossword/board_builder.h"

#include "app/game_manager_script.h"
#include "crossword/grid_button.h"
#include "crossword/grid_ui_script.h"
#include "crossword/letter_spawner.h"
#include "crossword/line_manager.h"
#include "crossword/stand_ins/background_sprite.h"
#include "crossword/stand_ins/coins_counter.h"
#include "crossword/stand_ins/in_game_effects.h"
#include "crossword/stand_ins/reward_popups_manager.h"
#include "crossword/stand_ins/streak_banner.h"
#include "crossword/stand_ins/tutorial_script.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/screen.h"
#include "engine/ui/text.h"
#include "lookup/dictionary_translation_pop_ui.h"

namespace quabon {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::Vector2;

constexpr int kFlyingLetters = 8;
constexpr int kLookUpWordButtons = 40;  // more than any level has words
const Color kRevealedLetter = Color::FromBytes(171, 80, 0);

Ref<GameObject> MakeRect(const std::string& name, Transform* parent, Vector2 at, Vector2 size) {
    auto go = GameObject::Create(name);
    go->transform()->SetParent(parent, false);
    go->transform()->SetAnchoredPosition(at);
    go->transform()->SetSizeDelta(size);
    return go;
}

void Stretch(Transform* t) {
    t->SetAnchorMin({0, 0});
    t->SetAnchorMax({1, 1});
    t->SetSizeDelta({0, 0});
    t->SetAnchoredPosition({0, 0});
}

Ref<ui::Image> AddImage(GameObject& go, const char* sprite, bool hit = false, Color color = Color::white()) {
    auto image = go.AddComponent<ui::Image>();
    image->SetSprite(sprite);
    image->SetRaycastTarget(hit);
    image->SetColor(color);
    return image;
}

Ref<ui::Text> AddText(Transform* parent, const std::string& name, const std::string& text, float size, Color color) {
    auto go = GameObject::Create(name);
    go->transform()->SetParent(parent, false);
    Stretch(go->transform());
    auto t = go->AddComponent<ui::Text>();
    t->SetText(text);
    t->SetFontSize(size);
    t->SetColor(color);
    t->SetFontStyle(ui::FontStyle::Bold);
    t->SetAlignment(ui::TextAnchor::MiddleCenter);
    t->SetHorizontalOverflow(ui::HorizontalWrapMode::Overflow);
    t->SetRaycastTarget(false);
    return t;
}

void BuildGridCell(GameObject& root) {
    root.transform()->SetSizeDelta({200, 200});
    auto cell = root.AddComponent<Grid_Button>();
    cell->Cell = AddImage(root, "Cell", true);
    root.AddComponent<ui::Button>()->targetGraphic = cell->Cell.get();
    cell->txt = AddText(root.transform(), "Text", "", 100, kRevealedLetter);
    auto coin = MakeRect("Bonus", root.transform(), {0, 0}, {184, 264});
    cell->BonusImage = AddImage(*coin, "Coin");
    coin->GetComponent<ui::Image>()->SetPreserveAspect(true);
    coin->SetActive(false);
    cell->Bonus = coin;
    // The board sizes the frames to the cell, whose neighbours overlap it; drawn smaller they hug
    // the tile.
    auto frame = MakeRect("Frame", root.transform(), {0, 0}, {200, 200});
    AddImage(*frame, "CellFrame");
    frame->transform()->SetLocalScale({0.74f, 0.74f, 1});
    auto inner = MakeRect("InnerFrame", root.transform(), {0, 0}, {190, 190});
    AddImage(*inner, "CellFrame", false, Color{1, 1, 1, 0.4f});
    inner->transform()->SetLocalScale({0.7f, 0.7f, 1});
}

// A round button with an icon, a count badge and a price under it.
AbilityButtonParts MakeAbilityButton(Transform* parent, const char* name, const char* sprite, Vector2 at) {
    AbilityButtonParts parts;
    auto go = MakeRect(name, parent, at, {230, 230});
    parts.image = AddImage(*go, "RoundButton", true);
    go->AddComponent<ui::Button>()->targetGraphic = parts.image.get();
    auto icon = MakeRect("Icon", go->transform(), {0, 0}, {200, 200});
    parts.icon = AddImage(*icon, sprite);
    parts.available = sprite;
    parts.notAvailable = std::string(sprite) + "NotAvailable";
    auto badge = MakeRect("Badge", go->transform(), {80, 80}, {100, 100});
    parts.badge = AddImage(*badge, "AbilityNotAvailable");
    parts.count = AddText(badge->transform(), "Count", "", 62, Color::white());
    auto price = MakeRect("Price", go->transform(), {0, -150}, {230, 70});
    parts.price = AddText(price->transform(), "Text", "", 58, Color::FromBytes(255, 224, 102));
    return parts;
}

void BuildLookUpPopup(InGameBoardObjects& o, GridUIScript& board, Transform* canvas) {
    auto root = MakeRect("Translator", canvas, {0, 0}, {0, 0});
    Stretch(root->transform());
    auto sorting = root->AddComponent<ui::Canvas>();
    sorting->SetOverrideSorting(true);
    sorting->SetSortingOrder(20);
    auto popup = root->AddComponent<DictionaryTranslationPopUI>();
    popup->PopLayer = AddImage(*root, "PopLayer", true, Color{0.02f, 0.01f, 0.08f, 0});
    auto panel = MakeRect("POPUP", root->transform(), {0, 200}, {1700, 1500});
    AddImage(*panel, "POPUP", true);
    panel->transform()->SetLocalScale({0, 0, 0});
    popup->POPUP = panel->transform();
    auto strip = MakeRect("Words", panel->transform(), {0, 560}, {1600, 160});
    auto line = strip->AddComponent<ui::HorizontalLayoutGroup>();
    line->spacing = 25;
    line->childForceExpandWidth = false;
    line->childAlignment = ui::TextAnchor::MiddleCenter;
    for (int i = 0; i < kLookUpWordButtons; ++i) {
        auto word = MakeRect("Word " + std::to_string(i + 1), strip->transform(), {0, 0}, {260, 150});
        AddImage(*word, "PurpleBtn", true);
        word->AddComponent<ui::Button>();
        AddText(word->transform(), "Text", "", 96, Color::FromBytes(17, 9, 33));
        word->SetActive(false);
    }
    popup->wordsParent = strip;
    auto definition = MakeRect("Definition", panel->transform(), {0, -60}, {1500, 900});
    popup->DictionaryText = AddText(definition->transform(), "Text", "", 70, Color::white());
    auto translation = MakeRect("Translation", panel->transform(), {0, -60}, {1500, 900});
    popup->TranslatorText = AddText(translation->transform(), "Text", "", 70, Color::white());
    auto close = MakeRect("Close", panel->transform(), {760, 660}, {170, 170});
    AddImage(*close, "Close", true);
    popup->exitButoon = close->AddComponent<ui::Button>();
    root->SetActive(false);
    board.TranslatorPopUp = root;
    board.translatorPopUI = popup;
    o.lookUp = popup;
}

void BuildCoinsBar(InGameBoardObjects& o, GridUIScript& board, Transform* canvas) {
    auto top = MakeRect("TopBar", canvas, {0, 0}, {0, 230});
    top->transform()->SetAnchorMin({0, 1});
    top->transform()->SetAnchorMax({1, 1});
    top->transform()->SetPivot({0.5f, 1});
    AddImage(*top, "TopBar");
    auto coins = MakeRect("CoinsBar", top->transform(), {-260, 0}, {380, 130});
    coins->transform()->SetAnchorMin({1, 0.5f});
    coins->transform()->SetAnchorMax({1, 0.5f});
    AddImage(*coins, "ProgressBack");
    auto coin = MakeRect("CoinsInCoinsBar", coins->transform(), {-170, 0}, {140, 140});
    AddImage(*coin, "Coin");
    auto text = AddText(coins->transform(), "CoinsText", "", 74, Color::white());
    text->transform()->SetOffsetMin({60, 0});
    coins->AddComponent<CoinsCounterStandIn>()->text = text;
    o.coinsText = text->gameObject();
    board.CoinPanel = coins;
    board.CoinsInCoinsBar = coin->transform();
}

}  // namespace

engine::PrefabRef GridCellPrefab() {
    static const engine::PrefabRef prefab = engine::Resources::RegisterPrefab("Button", &BuildGridCell);
    return prefab;
}

InGameBoardObjects BuildInGameBoard() {
    GridCellPrefab();
    InGameBoardObjects o;
    // Built inactive, so every component wakes once all its references are set.
    auto root = GameObject::Create("Canvas");
    root->SetActive(false);
    o.canvas = root->AddComponent<ui::Canvas>();
    root->transform()->SetSizeDelta({ui::Screen::kReferenceWidth, ui::Screen::kReferenceHeight});
    Transform* canvas = root->transform();

    auto background = MakeRect("BG", canvas, {0, 0}, {0, 0});
    Stretch(background->transform());
    auto background_picker = background->AddComponent<BackGroundSprite>();
    background_picker->Background = AddImage(*background, "CareerBackground");

    // The abilities' object, which the scale-in lifts above its siblings.
    auto effects = MakeRect("Meteor_Shower", canvas, {0, 0}, {0, 0});
    effects->SetTag("Meteor_Shower_Animation");
    o.effects = effects->AddComponent<In_Game_Effects>();

    auto grid_canvas = MakeRect("GridCanvas", canvas, {0, 0}, {0, 0});
    Stretch(grid_canvas->transform());
    grid_canvas->AddComponent<ui::Canvas>();
    o.gridCanvas = grid_canvas;
    auto backdrop = MakeRect("GridBackdrop", grid_canvas->transform(), {0, 680}, {1840, 1720});
    AddImage(*backdrop, "Panel", false, Color{1, 1, 1, 0.35f});
    auto grid = MakeRect("Grid", grid_canvas->transform(), {0, 708.67f}, {1920, 1516});
    grid->SetTag("Container");
    grid->AddComponent<ui::GridLayoutGroup>();
    auto board = grid->AddComponent<GridUIScript>();
    o.board = board;
    auto flying = MakeRect("FlyingLetters", grid_canvas->transform(), {0, 0}, {0, 0});
    for (int i = 0; i < kFlyingLetters; ++i) {
        auto letter = MakeRect("Letter " + std::to_string(i + 1), flying->transform(), {0, 0}, {300, 300});
        auto text = letter->AddComponent<ui::Text>();
        text->SetFontStyle(ui::FontStyle::Bold);
        text->SetAlignment(ui::TextAnchor::MiddleCenter);
        text->SetHorizontalOverflow(ui::HorizontalWrapMode::Overflow);
        text->SetColor(kRevealedLetter);
        text->SetRaycastTarget(false);
        letter->SetActive(false);
        board->lettersForDrawingOnGrid.push_back(text);
    }

    o.wheel = BuildLetterWheel(*o.canvas, -793.51f);
    board->Letter_Wheel = o.wheel.spawner;
    board->Line_Renderer = o.wheel.line ? o.wheel.line->gameObject() : nullptr;
    board->ShuffleImage = o.wheel.shuffleButton ? o.wheel.shuffleButton->GetComponent<ui::Image>() : nullptr;

    board->Hint = MakeAbilityButton(canvas, "Hint", "Hint", {780, -560});
    board->Pointer = MakeAbilityButton(canvas, "Point", "Point", {780, -900});
    board->Rocket = MakeAbilityButton(canvas, "Rocket", "Rocket", {780, -1240});
    auto extras = MakeRect("ExtraWords", canvas, {-780, -560}, {230, 230});
    AddImage(*extras, "ExtraEmpty", true);
    board->ExtraWords = extras->AddComponent<ui::Button>();
    auto counter = MakeRect("CollectedExtraCount", extras->transform(), {0, -150}, {160, 90});
    AddImage(*counter, "AbilityAvailable");
    board->ExtraCounter = AddText(counter->transform(), "Text", "0", 60, Color::white());
    counter->SetActive(false);
    board->CollectedExtraCount = counter;
    auto translator = MakeRect("DictionaryBtn", canvas, {-780, -900}, {230, 230});
    AddImage(*translator, "RoundButton", true);
    AddText(translator->transform(), "Text", "Aa", 90, Color::white());
    board->TranslatorButton = translator->AddComponent<ui::Button>();

    BuildCoinsBar(o, *board, canvas);

    auto rewards = MakeRect("Reward_Popups", canvas, {0, 0}, {0, 0});
    o.rewardPopups = rewards->AddComponent<Reward_Popups_Manager>();
    board->Reward_Popups_Script = o.rewardPopups;

    auto streaks = MakeRect("PlayerStreaks", canvas, {0, 40}, {1400, 260});
    auto animator = streaks->AddComponent<engine::Animator>();
    for (auto name : StreakBannerStandIn::kParameters)
        animator->AddParameter(std::string(name), engine::Animator::ParameterType::Bool);
    auto banner = streaks->AddComponent<StreakBannerStandIn>();
    banner->animator = animator;
    banner->title = AddText(streaks->transform(), "Title", "", 170, Color::FromBytes(255, 215, 80));
    streaks->SetActive(false);
    board->playerStreaks = animator;

    auto tutorial = MakeRect("Tutorial", canvas, {0, -120}, {1700, 200});
    o.tutorial = tutorial->AddComponent<TutorialScript>();
    o.tutorial->Guide = AddText(tutorial->transform(), "Guide", "", 84, Color::white());
    tutorial->SetActive(false);
    board->Tutorial = o.tutorial;
    board->GameBackGround = background_picker;

    auto prevent = MakeRect("PreventDealing", canvas, {0, 0}, {0, 0});
    Stretch(prevent->transform());
    AddImage(*prevent, "", true, Color::clear());
    prevent->SetActive(false);
    board->PreventDealing = prevent;

    auto custom_popup = MakeRect("CustomModePopup", canvas, {0, 0}, {1500, 900});
    AddImage(*custom_popup, "Popup", true);
    AddText(custom_popup->transform(), "Title", "Well done!", 130, Color::FromBytes(255, 215, 80));
    custom_popup->SetActive(false);
    board->Popup = custom_popup;

    BuildLookUpPopup(o, *board, canvas);
    board->Parent = o.canvas;
    board->Meteor_Shower = o.effects;
    root->SetActive(true);
    return o;
}

}  // namespace quabon
