/*
 * Builds the play screen in code and returns its main parts in an InGameBoardObjects.
 * BuildInGameBoard makes an inactive root canvas, adds the background, grid, letter wheel,
 * buttons, bars and popups beneath it, connects their components and switches the root on last.
 * The order of the steps matters: later siblings draw over earlier ones, and several steps use
 * objects that earlier ones stored in the shared result. Look-up buttons, extra word slots and
 * flying letters are made in advance as hidden pools. Grid cells come from a separate prefab.
 */
#include "crossword/board_builder.h"

#include "crossword/board_parts.h"
#include "crossword/builder_parts.h"

#include "app/game_manager_script.h"
#include "crossword/grid_button.h"
#include "crossword/grid_ui_script.h"
#include "crossword/letter_spawner.h"
#include "crossword/line_manager.h"
#include "crossword/background_sprite.h"
#include "crossword/in_game_ui_script.h"
#include "crossword/game_mode_manager.h"
#include "daily/custom_mode_popup.h"
#include "daily/custom_mode_timer.h"
#include "daily/daily_challenge_pop_up.h"
#include "daily/daily_challenge_timer.h"
#include "app/app_language.h"
#include "crossword/in_game_effects.h"
#include "crossword/reward_popups_manager.h"
#include "crossword/help_builder.h"
#include "crossword/tutorial_builder.h"
#include "crossword/tutorial_script.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/screen.h"
#include "engine/ui/text.h"
#include "lookup/dictionary_translation_pop_ui.h"

namespace quabon {
namespace {

using namespace building;

constexpr int kFlyingLetters = 8;
constexpr int kLookUpWordButtons = 40;  // more than any level has words
constexpr int kExtraWordSlots = 108;    // the most extra words a built-in level has (career 969)
// These numbers become picture names that BackGroundSprite looks up in its career table: 5 gives
// "CareerBG/5", found there as "5". A number added here without a row there would show its picture
// with the previous tints and placements.
constexpr int kCareerBackgrounds[] = {5, 12, 13, 19, 33, 34, 35, 36, 37, 38, 39};
// Must match the number of daily rows in BackGroundSprite; a picture beyond them would be shown
// without tints or placements of its own.
constexpr int kDailyBackgrounds = 17;  // milestones 2 to 18
const Color kRevealedLetter = Color::FromBytes(171, 80, 0);

// Lays out one cell and hands its parts to the Grid_Button, with the coin and the sparkle hidden
// until needed.
void BuildGridCell(GameObject& root) {
    root.transform()->SetSizeDelta({200, 200});
    auto cell = root.AddComponent<Grid_Button>();
    cell->Cell = AddImage(root, "Cell", true);
    root.AddComponent<ui::Button>()->targetGraphic = cell->Cell.get();
    // The children are added in the order Text, Bonus, Frame, InnerFrame, Effect, which gives them
    // indexes 0 to 4. A child put in earlier would move the sparkle from index 4.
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
    // Child 4: the sparkle a solved cell of a match sends to the player's bar.
    auto sparkle = MakeRect("Effect", root.transform(), {0, 0}, {200, 200});
    cell->EffectCanvas = sparkle->AddComponent<ui::Canvas>();
    // Starts with zero alpha, so switching the object on does not show it until its colour is
    // changed too.
    cell->Effect = AddImage(*sparkle, "Sparkle_1", false, Color{1, 1, 1, 0});
    cell->EffectSprites = {"Sparkle_1", "Sparkle_2", "Sparkle_3"};
    sparkle->SetActive(false);
}

}  // namespace

// A round button with an icon, a count badge and a price under it.
AbilityButtonParts MakeAbilityButton(Transform* parent, const char* name, const char* sprite, Vector2 at) {
    // The parts collected here are what GridUIScript later switches in SetAbilityButton and
    // ShowAbilityCount.
    AbilityButtonParts parts;
    auto go = MakeRect(name, parent, at, {230, 230});
    parts.image = AddImage(*go, "RoundButton", true);
    go->AddComponent<ui::Button>()->targetGraphic = parts.image.get();
    auto icon = MakeRect("Icon", go->transform(), {0, 0}, {200, 200});
    parts.icon = AddImage(*icon, sprite);
    parts.available = sprite;
    // The locked picture is found by name, so "Hint" needs a sprite called "HintNotAvailable"
    // beside it.
    parts.notAvailable = std::string(sprite) + "NotAvailable";
    auto badge = MakeRect("Badge", go->transform(), {80, 80}, {100, 100});
    parts.badge = AddImage(*badge, "AbilityNotAvailable");
    // The count is a child of the badge, so hiding the badge hides it as well. The price below
    // hangs from the button itself and is not affected by the badge.
    parts.count = AddText(badge->transform(), "Count", "", 62, Color::white());
    auto price = MakeRect("Price", go->transform(), {0, -150}, {230, 70});
    // The price hangs under the button, as a prize's amount does.
    parts.price = AddText(price->transform(), "Amount", "", 58, Color::FromBytes(255, 224, 102));
    return parts;
}

// Returns the popup switched off, with its word buttons and both text areas already made. It takes
// just a parent, so it does not depend on the rest of the board.
Ref<DictionaryTranslationPopUI> BuildLookUpPopupObject(Transform* canvas) {
    auto root = MakeRect("Translator", canvas, {0, 0}, {0, 0});
    Stretch(root->transform());
    auto sorting = root->AddComponent<ui::Canvas>();
    // With its own sorting order the popup draws by that number and not by its place among the
    // canvas's children.
    sorting->SetOverrideSorting(true);
    sorting->SetSortingOrder(20);
    auto popup = root->AddComponent<DictionaryTranslationPopUI>();
    // Fully transparent at first but still a raycast target, so once the popup is on, the layer
    // catches taps around the panel whatever its alpha.
    popup->PopLayer = AddImage(*root, "PopLayer", true, Color{0.02f, 0.01f, 0.08f, 0});
    auto panel = MakeRect("POPUP", root->transform(), {0, 200}, {1700, 1500});
    AddImage(*panel, "POPUP", true);
    // The panel starts at zero scale and stays invisible until it is scaled up, even with the
    // popup switched on.
    panel->transform()->SetLocalScale({0, 0, 0});
    popup->POPUP = panel->transform();
    auto strip = MakeRect("Words", panel->transform(), {0, 560}, {1600, 160});
    auto line = strip->AddComponent<ui::HorizontalLayoutGroup>();
    line->spacing = 25;
    line->childForceExpandWidth = false;
    line->childAlignment = ui::TextAnchor::MiddleCenter;
    // The buttons are made once and hidden, so showing a word means filling and enabling one of
    // them. More than 40 words would find no button left.
    for (int i = 0; i < kLookUpWordButtons; ++i) {
        auto word = MakeRect("Word " + std::to_string(i + 1), strip->transform(), {0, 0}, {260, 150});
        AddImage(*word, "PurpleBtn", true);
        word->AddComponent<ui::Button>();
        AddText(word->transform(), "Text", "", 96, Color::white());
        word->SetActive(false);
    }
    popup->wordsParent = strip;
    auto definition = MakeRect("Definition", panel->transform(), {0, -60}, {1500, 900});
    popup->DictionaryText = AddText(definition->transform(), "Text", "", 70, Color::white());
    // Has the same position and size as the definition, so texts in both at once would be drawn
    // over each other.
    auto translation = MakeRect("Translation", panel->transform(), {0, -60}, {1500, 900});
    popup->TranslatorText = AddText(translation->transform(), "Text", "", 70, Color::white());
    auto close = MakeRect("Close", panel->transform(), {760, 660}, {170, 170});
    AddImage(*close, "Close", true);
    popup->exitButoon = close->AddComponent<ui::Button>();
    root->SetActive(false);
    return popup;
}

namespace {

// The board gets the popup both as an object and as a component, and the result keeps the
// component for the shell to use later.
void BuildLookUpPopup(InGameBoardObjects& o, GridUIScript& board, Transform* canvas) {
    auto popup = BuildLookUpPopupObject(canvas);
    board.TranslatorPopUp = popup->gameObject();
    board.translatorPopUI = popup;
    o.lookUp = popup;
}

// Returns the bar's transform because the shell and the custom mode objects are built with it too.
Transform* BuildCoinsBar(InGameBoardObjects& o, GridUIScript& board, Transform* canvas) {
    auto top = MakeRect("TopBar", canvas, {0, 0}, {0, 230});
    // Anchored across the full width with its pivot at the top, the bar follows the screen's upper
    // edge, and its 230 is a height measured downwards.
    top->transform()->SetAnchorMin({0, 1});
    top->transform()->SetAnchorMax({1, 1});
    top->transform()->SetPivot({0.5f, 1});
    AddImage(*top, "TopBar");
    auto coins = MakeRect("CoinsBar", top->transform(), {-260, 0}, {380, 130});
    // Anchored to the bar's right end, so the -260 above counts from that edge and the coins stay
    // there at any width.
    coins->transform()->SetAnchorMin({1, 0.5f});
    coins->transform()->SetAnchorMax({1, 0.5f});
    AddImage(*coins, "ProgressBack");
    auto coin = MakeRect("CoinsInCoinsBar", coins->transform(), {-170, 0}, {140, 140});
    AddImage(*coin, "Coin");
    auto text = AddText(coins->transform(), "CoinsText", "", 74, Color::white());
    // Moves the text's left edge 60 units in, away from the coin that hangs over that end of the
    // bar.
    text->transform()->SetOffsetMin({60, 0});
    o.coinsText = text->gameObject();
    board.CoinPanel = coins;
    board.CoinsInCoinsBar = coin->transform();
    return top->transform();
}


}  // namespace

// The background picture and the frosted copies behind the wheel circle and four buttons. The
// toolkit clips to rectangles only, which would draw square frost behind round shapes, so the
// copies are placed and tinted but kept hidden.
Ref<ui::Image> AddFrost(Transform* holder, Vector2 size) {
    auto clip = MakeRect("Frost", holder, {0, 0}, size);
    clip->AddComponent<ui::RectMask2D>();
    // First among the holder's children, so it lies behind the icon and other content.
    clip->transform()->SetSiblingIndex(0);
    clip->SetActive(false);
    // The picture inside is far larger than its clip. BackGroundSprite gets this inner image, so
    // its placements move the picture while the clip stays fixed on the button.
    auto blur = MakeRect("Blur", clip->transform(), {0, 0}, {1920, 3416});
    return AddImage(*blur, "");
}

namespace {

Ref<BackGroundSprite> BuildBackground(Transform* canvas) {
    auto background = MakeRect("BG", canvas, {0, 0}, {0, 0});
    Stretch(background->transform());
    AddImage(*background, "");
    auto picker = background->AddComponent<BackGroundSprite>();
    for (int name : kCareerBackgrounds) {
        // The two lists are filled together because one index picks both the sharp picture and its
        // blurred copy.
        picker->CareerBackGrounds.emplace_back("CareerBG/" + std::to_string(name));
        picker->CareerBluredEffects.emplace_back("CareerBGBlur/" + std::to_string(name));
    }
    // Runs from milestone 2 to 18, so "DailyBG/2" lands at index 0, matching the milestone minus 2
    // that BackGroundSprite passes.
    for (int m = 2; m < 2 + kDailyBackgrounds; ++m) {
        picker->DailyBackGrounds.emplace_back("DailyBG/" + std::to_string(m));
        picker->DailyChallengeBluredEffects.emplace_back("DailyBGBlur/" + std::to_string(m));
    }
    return picker;
}

// Makes the extra words button with its coin, its counter and the marker for a newly found word,
// and gives them to the board.
void BuildExtras(GridUIScript& board, Transform* canvas) {
    auto holder = MakeRect("Extras", canvas, {0, -560}, {0, 0});
    auto coin = MakeRect("ExtraCoin", holder->transform(), {-766, 0}, {140, 140});
    AddImage(*coin, "Coin");
    board.ExtraCoin = coin;
    auto counter = MakeRect("CollectedExtraCount", holder->transform(), {-760, 0}, {160, 90});
    AddImage(*counter, "AbilityAvailable");
    board.ExtraCounter = AddText(counter->transform(), "Text", "0", 60, Color::white());
    counter->SetActive(false);
    board.CollectedExtraCount = counter;
    // Added after the coin and the counter at nearly the same spot, so it covers both while they
    // are at rest.
    auto extras = MakeRect("ExtraWords", holder->transform(), {-760, 0}, {230, 230});
    AddImage(*extras, "ExtraEmpty", true);
    board.ExtraWords = extras->AddComponent<ui::Button>();
    // Relative to a holder at height -560, so 760 puts the marker at 200 on the canvas.
    auto marker = MakeRect("NewCollectedExtra", holder->transform(), {0, 760}, {150, 150});
    AddImage(*marker, "ExtraPressable");
    marker->SetActive(false);
    board.NewCollectedExtra = marker;
}

void BuildExtrasPopup(GridUIScript& board, Transform* canvas) {
    auto layer = MakeRect("ExtraWordsPopUpLayer", canvas, {0, 0}, {0, 0});
    Stretch(layer->transform());
    AddImage(*layer, "PopLayer", true, Color{0.02f, 0.01f, 0.08f, 0.75f});
    // The dark layer is a button beside the popup, not inside it. The popup's root has no image,
    // so taps beside the panel pass through to this layer.
    board.ExtraWordsPopUpLayer = layer->AddComponent<ui::Button>();
    layer->SetActive(false);
    auto popup = MakeRect("ExtraWordsPopUp", canvas, {0, 0}, {0, 0});
    Stretch(popup->transform());
    // The panel grows from its top with the rows of words found (the popup sets its height).
    auto panel = MakeRect("Panel", popup->transform(), {0, 150}, {1760, 560});
    AddImage(*panel, "POPUP", true);
    panel->transform()->SetLocalScale({0, 0, 0});
    // Children anchored to the panel's top keep their distance from it when the panel's height
    // changes; with centred anchors they would shift with every new row.
    auto to_top = [](Transform* t) {
        t->SetAnchorMin({0.5f, 1});
        t->SetAnchorMax({0.5f, 1});
    };
    auto title = MakeRect("Title", panel->transform(), {0, -150}, {1400, 160});
    to_top(title->transform());
    SetLocalizedText(AddText(title->transform(), "Text", "", 110, Color::FromBytes(255, 215, 80)), "ExtraTitle");
    auto words = MakeRect("Words", panel->transform(), {0, -290}, {1640, 2700});
    to_top(words->transform());
    // With the pivot at its top, the list starts 290 units under the panel's top and extends
    // downwards.
    words->transform()->SetPivot({0.5f, 1});
    auto grid = words->AddComponent<ui::GridLayoutGroup>();
    // Four columns of 410 fill the list's width of 1640, and the 108 slots make 27 rows of 100,
    // which is its height of 2700. Changing the slot count, the columns or the cell size means
    // changing that rectangle as well.
    grid->cellSize = {410, 100};
    grid->constraint = ui::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 4;
    grid->startAxis = ui::GridLayoutGroup::Axis::Horizontal;
    for (int i = 0; i < kExtraWordSlots; ++i) {
        auto slot = MakeRect("Word " + std::to_string(i + 1), words->transform(), {0, 0}, {410, 100});
        auto text = slot->AddComponent<ui::Text>();
        text->SetFontSize(76);
        text->SetColor(Color::white());
        text->SetAlignment(ui::TextAnchor::MiddleLeft);
        text->SetHorizontalOverflow(ui::HorizontalWrapMode::Overflow);
        text->SetRaycastTarget(false);
        slot->SetActive(false);
        // The board reaches the slots through this list, in the same order as the grid lays them
        // out.
        board.ExtraWordsInPopUp.push_back(text);
    }
    auto close = MakeRect("ExitExtraPopUp", panel->transform(), {790, -90}, {170, 170});
    to_top(close->transform());
    AddImage(*close, "Close", true);
    board.ExitExtraPopUp = close->AddComponent<ui::Button>();
    popup->SetActive(false);
    board.ExtraWordsPopUp = popup;
}

}  // namespace

// Makes a hidden pool of letters stacked at one point. No text or font size is set here; whoever
// uses a letter has to give it both, along with a position.
std::vector<Ref<ui::Text>> BuildFlyingLetters(Transform* parent) {
    std::vector<Ref<ui::Text>> letters;
    auto flying = MakeRect("FlyingLetters", parent, {0, 0}, {0, 0});
    for (int i = 0; i < kFlyingLetters; ++i) {
        auto letter = MakeRect("Letter " + std::to_string(i + 1), flying->transform(), {0, 0}, {300, 300});
        auto text = letter->AddComponent<ui::Text>();
        text->SetFontStyle(ui::FontStyle::Bold);
        text->SetAlignment(ui::TextAnchor::MiddleCenter);
        text->SetHorizontalOverflow(ui::HorizontalWrapMode::Overflow);
        text->SetColor(kRevealedLetter);
        text->SetRaycastTarget(false);
        letter->SetActive(false);
        letters.push_back(text);
    }
    return letters;
}

engine::PrefabRef GridCellPrefab() {
    // Being static, the prefab is registered on the first call only, and later calls return the
    // same reference.
    static const engine::PrefabRef prefab = engine::Resources::RegisterPrefab("Button", &BuildGridCell);
    return prefab;
}

InGameBoardObjects BuildInGameBoard() {
    // Called for its side effect: the cell prefab is registered before the board can ask for it.
    GridCellPrefab();
    InGameBoardObjects o;
    // Built inactive, so every component wakes once all its references are set.
    auto root = GameObject::Create("Canvas");
    root->SetActive(false);
    o.canvas = root->AddComponent<ui::Canvas>();
    // The root has the reference size, so the positions below are in reference units and not in
    // pixels of the device.
    root->transform()->SetSizeDelta({ui::Screen::kReferenceWidth, ui::Screen::kReferenceHeight});
    Transform* canvas = root->transform();

    auto background_picker = BuildBackground(canvas);

    // The abilities' object, which the scale-in lifts above its siblings.
    auto effects = MakeRect("Meteor_Shower_Animation", canvas, {0, 0}, {0, 0});
    Stretch(effects->transform());
    effects->SetTag(In_Game_Effects::kHintTag);
    o.effects = effects->AddComponent<In_Game_Effects>();

    auto grid_canvas = MakeRect("GridCanvas", canvas, {0, 0}, {0, 0});
    Stretch(grid_canvas->transform());
    grid_canvas->AddComponent<ui::Canvas>();
    o.gridCanvas = grid_canvas;
    // Added before the grid so that it draws behind the cells. The board also keeps its transform
    // as GridFrame.
    auto backdrop = MakeRect("GridBackdrop", grid_canvas->transform(), {0, 680}, {1840, 1720});
    // This pale white holds until BackGroundSprite applies a picture's row, which replaces the
    // colour.
    background_picker->PanelOne = AddImage(*backdrop, "Panel", false, Color{1, 1, 1, 0.35f});
    auto grid = MakeRect("Grid", grid_canvas->transform(), {0, 708.67f}, {1920, 1516});
    grid->SetTag("Container");
    grid->AddComponent<ui::GridLayoutGroup>();
    auto board = grid->AddComponent<GridUIScript>();
    o.board = board;
    board->lettersForDrawingOnGrid = BuildFlyingLetters(grid_canvas->transform());
    board->GridFrame = backdrop->transform();

    o.wheel = BuildLetterWheel(*o.canvas, -793.51f);
    board->Letter_Wheel = o.wheel.spawner;
    board->Line_Renderer = o.wheel.line ? o.wheel.line->gameObject() : nullptr;
    // SetButtonsStates uses this image to keep the shuffle from taking taps before level 2.
    board->ShuffleImage = o.wheel.shuffleButton ? o.wheel.shuffleButton->GetComponent<ui::Image>() : nullptr;

    // The buttons stand 340 apart. A price reaches 185 below its button's centre and the next
    // button begins 225 below it, which leaves 40 units between them.
    board->Hint = MakeAbilityButton(canvas, "Hint", "Hint", {780, -560});
    board->Pointer = MakeAbilityButton(canvas, "Point", "Point", {780, -900});
    board->Rocket = MakeAbilityButton(canvas, "Rocket", "Rocket", {780, -1240});
    if (o.wheel.spawner)
        background_picker->letterCircleBG = AddFrost(o.wheel.spawner->transform(), {1240, 1240});
    if (o.wheel.shuffleButton) background_picker->shuffleBg = AddFrost(o.wheel.shuffleButton->transform(), {190, 190});
    // The names differ across the two classes: meteorRiteBg belongs to the hint and solarRayBg to
    // the pointer. BackGroundSprite places them by its hint and pointer values, so swapping them
    // would misplace both.
    background_picker->meteorRiteBg = AddFrost(board->Hint.image->transform(), {230, 230});
    background_picker->solarRayBg = AddFrost(board->Pointer.image->transform(), {230, 230});
    background_picker->rocketBG = AddFrost(board->Rocket.image->transform(), {230, 230});
    BuildExtras(*board, canvas);
    auto translator = MakeRect("DictionaryBtn", canvas, {-780, -900}, {230, 230});
    AddImage(*translator, "RoundButton", true);
    AddText(translator->transform(), "Text", "Aa", 90, Color::white());
    // A canvas of its own lets the reward popups and the shell, which both receive it, handle this
    // button's drawing order apart from the rest.
    o.dictionaryBtn = translator->AddComponent<ui::Canvas>();
    board->TranslatorButton = translator->AddComponent<ui::Button>();

    Transform* top_bar = BuildCoinsBar(o, *board, canvas);

    board->playerStreaks = BuildStreakBanner(canvas, 680);  // the board backdrop's middle

    // Needs the wheel's letters, so it has to follow BuildLetterWheel.
    o.tutorial = BuildTutorialOverlay(*board, canvas, o.wheel.lettersParent.get());
    board->Tutorial = o.tutorial;
    board->GameBackGround = background_picker;

    // Has to run before the next lines, which use o.rewardPopups without a check.
    BuildRewardPopupObjects(o, canvas);
    board->Reward_Popups_Script = o.rewardPopups;
    o.rewardPopups->DictionaryBtn = o.dictionaryBtn;
    BuildExtrasPopup(*board, canvas);
    // Fills in o.inGameUI, which the help popup is attached to right after and the shell wiring
    // further down relies on.
    BuildInGameShell(o, canvas, top_bar);
    o.inGameUI->HelpPopup = BuildHelpPopup(canvas);

    // A clear image over the full screen that stops taps while it is on. It lies above the
    // siblings added before it, so moving this step up would leave some of them open to taps. The
    // board, the reward popups and the tutorial share this one object, so switching it off in one
    // of them lifts the block for all.
    auto prevent = MakeRect("PreventDealing", canvas, {0, 0}, {0, 0});
    Stretch(prevent->transform());
    AddImage(*prevent, "", true, Color::clear());
    prevent->SetActive(false);
    board->PreventDealing = prevent;
    o.rewardPopups->PreventDealing = prevent;
    o.tutorial->PreventDealing = prevent;
    o.effects->Tutorial = o.tutorial;

    BuildCustomModeObjects(o, canvas, top_bar);

    BuildLookUpPopup(o, *board, canvas);
    // The shell is wired this late because it refers to parts from nearly every earlier step,
    // among them the coins text, the look-up popup and the daily popup held by the reward popups.
    auto& shell = *o.inGameUI;
    shell.CoinsInBarText = o.coinsText->GetComponent<ui::Text>();
    shell.Translator = board->TranslatorPopUp;
    shell.TranslatorPopUI = o.lookUp;
    shell.ExtraPopup = board->ExtraWordsPopUp;
    shell.Grid = board;
    shell.Daily = o.rewardPopups->DailyChallengePopUp;
    shell.Tutorial = o.tutorial->gameObject();
    shell.BG = background_picker->gameObject();
    shell.Parent = o.canvas;
    shell.GridCanvas = grid_canvas->GetComponent<ui::Canvas>();
    shell.DictionaryBtn = o.dictionaryBtn;
    board->Parent = o.canvas;
    board->Meteor_Shower = o.effects;
    // Runs once the board, the effects and the tutorial are connected, and still before the
    // components wake.
    BuildAbilities(o, canvas);
    // Waking must come last. BackGroundSprite's Awake, for example, caches the transforms of the
    // blurred copies assigned above; woken earlier it would cache empty ones and skip their
    // placement. Parts switched off on their own, such as the popups, stay hidden.
    root->SetActive(true);
    return o;
}

}  // namespace quabon
