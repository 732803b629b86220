#include "crossword/board_builder.h"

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
constexpr int kCareerBackgrounds[] = {5, 12, 13, 19, 33, 34, 35, 36, 37, 38, 39};
constexpr int kDailyBackgrounds = 17;  // milestones 2 to 18
const Color kRevealedLetter = Color::FromBytes(171, 80, 0);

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
    // Child 4: the sparkle a solved cell of a match sends to the player's bar.
    auto sparkle = MakeRect("Effect", root.transform(), {0, 0}, {200, 200});
    cell->EffectCanvas = sparkle->AddComponent<ui::Canvas>();
    cell->Effect = AddImage(*sparkle, "Sparkle_1", false, Color{1, 1, 1, 0});
    cell->EffectSprites = {"Sparkle_1", "Sparkle_2", "Sparkle_3"};
    sparkle->SetActive(false);
}

}  // namespace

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
    // The price hangs under the button, as a prize's amount does.
    parts.price = AddText(price->transform(), "Amount", "", 58, Color::FromBytes(255, 224, 102));
    return parts;
}

Ref<DictionaryTranslationPopUI> BuildLookUpPopupObject(Transform* canvas) {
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
        AddText(word->transform(), "Text", "", 96, Color::white());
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
    return popup;
}

namespace {

void BuildLookUpPopup(InGameBoardObjects& o, GridUIScript& board, Transform* canvas) {
    auto popup = BuildLookUpPopupObject(canvas);
    board.TranslatorPopUp = popup->gameObject();
    board.translatorPopUI = popup;
    o.lookUp = popup;
}

Transform* BuildCoinsBar(InGameBoardObjects& o, GridUIScript& board, Transform* canvas) {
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
    clip->transform()->SetSiblingIndex(0);
    clip->SetActive(false);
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
        picker->CareerBackGrounds.emplace_back("CareerBG/" + std::to_string(name));
        picker->CareerBluredEffects.emplace_back("CareerBGBlur/" + std::to_string(name));
    }
    for (int m = 2; m < 2 + kDailyBackgrounds; ++m) {
        picker->DailyBackGrounds.emplace_back("DailyBG/" + std::to_string(m));
        picker->DailyChallengeBluredEffects.emplace_back("DailyBGBlur/" + std::to_string(m));
    }
    return picker;
}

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
    auto extras = MakeRect("ExtraWords", holder->transform(), {-760, 0}, {230, 230});
    AddImage(*extras, "ExtraEmpty", true);
    board.ExtraWords = extras->AddComponent<ui::Button>();
    auto marker = MakeRect("NewCollectedExtra", holder->transform(), {0, 760}, {150, 150});
    AddImage(*marker, "ExtraPressable");
    marker->SetActive(false);
    board.NewCollectedExtra = marker;
}

void BuildExtrasPopup(GridUIScript& board, Transform* canvas) {
    auto layer = MakeRect("ExtraWordsPopUpLayer", canvas, {0, 0}, {0, 0});
    Stretch(layer->transform());
    AddImage(*layer, "PopLayer", true, Color{0.02f, 0.01f, 0.08f, 0.75f});
    board.ExtraWordsPopUpLayer = layer->AddComponent<ui::Button>();
    layer->SetActive(false);
    auto popup = MakeRect("ExtraWordsPopUp", canvas, {0, 0}, {0, 0});
    Stretch(popup->transform());
    // The panel grows from its top with the rows of words found (the popup sets its height).
    auto panel = MakeRect("Panel", popup->transform(), {0, 150}, {1760, 560});
    AddImage(*panel, "POPUP", true);
    panel->transform()->SetLocalScale({0, 0, 0});
    auto to_top = [](Transform* t) {
        t->SetAnchorMin({0.5f, 1});
        t->SetAnchorMax({0.5f, 1});
    };
    auto title = MakeRect("Title", panel->transform(), {0, -150}, {1400, 160});
    to_top(title->transform());
    SetLocalizedText(AddText(title->transform(), "Text", "", 110, Color::FromBytes(255, 215, 80)), "ExtraTitle");
    auto words = MakeRect("Words", panel->transform(), {0, -290}, {1640, 2700});
    to_top(words->transform());
    words->transform()->SetPivot({0.5f, 1});
    auto grid = words->AddComponent<ui::GridLayoutGroup>();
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
        board.ExtraWordsInPopUp.push_back(text);
    }
    auto close = MakeRect("ExitExtraPopUp", panel->transform(), {790, -90}, {170, 170});
    to_top(close->transform());
    AddImage(*close, "Close", true);
    board.ExitExtraPopUp = close->AddComponent<ui::Button>();
    popup->SetActive(false);
    board.ExtraWordsPopUp = popup;
}

Ref<ui::Button> MakeTextButton(Transform* parent, const std::string& name, const std::string& label, Vector2 at,
                               Vector2 size, const char* sprite = "PurpleBtn") {
    auto go = MakeRect(name, parent, at, size);
    AddImage(*go, sprite, true);
    AddText(go->transform(), "Text", label, 72, Color::white());
    return go->AddComponent<ui::Button>();
}

Ref<ui::Text> CaptionOf(const Ref<ui::Button>& button) { return button->GetComponentInChildren<ui::Text>(true); }

// A custom level's timer top bar (hidden until the mode shows it) and its result popup.
void BuildCustomModeObjects(InGameBoardObjects& o, Transform* canvas, Transform* top_bar) {
    const Color gold = Color::FromBytes(255, 215, 80);
    auto timer_bar = MakeRect("TimerTopBar", top_bar, {150, 0}, {700, 170});
    AddImage(*timer_bar, "ProgressBack");
    auto timer = timer_bar->AddComponent<CustomModeTimer>();
    for (float x : {-300.0f, 300.0f}) {
        auto leaf = MakeRect("Leaf", timer_bar->transform(), {x, 0}, {90, 90});
        timer->TimerLeaves.push_back(AddImage(*leaf, "Star", false, Color::FromBytes(120, 220, 140)));
    }
    auto effect = MakeRect("Effect", timer_bar->transform(), {0, 0}, {700, 170});
    timer->Effect = AddImage(*effect, "Highlight", false, Color::FromBytes(255, 80, 80));
    effect->SetActive(false);
    timer->timeText = AddText(timer_bar->transform(), "TimeText", "", 110, Color::white());
    timer_bar->SetActive(false);

    auto holder = MakeRect("CustomModePopup", canvas, {0, 0}, {0, 0});
    Stretch(holder->transform());
    AddImage(*holder, "PopLayer", true, Color{0.02f, 0.01f, 0.08f, 0.7f});
    auto popup = holder->AddComponent<CustomModePopup>();
    auto side = [&](const char* name) {
        auto panel = MakeRect(name, holder->transform(), {0, 0}, {1500, 1300});
        AddImage(*panel, "Popup", true);
        panel->transform()->SetLocalScale({0, 0, 0});
        panel->SetActive(false);
        return panel;
    };
    auto text = [&](Transform* parent, const char* name, Vector2 at, float size, Color color = Color::white()) {
        auto box = MakeRect(name, parent, at, {1300, 200});
        return AddText(box->transform(), "Text", "", size, color);
    };
    auto win = side("WinPopup");
    popup->WinTitle = text(win->transform(), "WinTitle", {0, 460}, 140, gold);
    popup->WinUpMsg = text(win->transform(), "WinUpMsg", {0, 250}, 80);
    auto reward = MakeRect("CoinReward", win->transform(), {0, 40}, {400, 200});
    AddImage(*MakeRect("Coin", reward->transform(), {-90, 0}, {150, 150}), "Coin");
    popup->rewardAmountText = AddText(reward->transform(), "Amount", "", 110, gold);
    popup->rewardAmountText->transform()->SetOffsetMin({100, 0});
    popup->CoinReward = reward;
    // The coin that flies into the coin bar when an ad pays, hidden between payments.
    auto flying = MakeRect("Coin", win->transform(), {-90, 40}, {150, 150});
    AddImage(*flying, "Coin");
    flying->SetActive(false);
    popup->Coin = flying;
    popup->Midpoint = MakeRect("Midpoint", holder->transform(), {300, 900}, {10, 10});
    popup->WinDownMsg = text(win->transform(), "WinDownMsg", {0, -150}, 70);
    popup->ShowAd = MakeTextButton(win->transform(), "ShowAd", "", {-300, -450}, {520, 210}, "GreenBtn");
    popup->Claim = popup->ShowAd->transform()->GetChild(0)->gameObject()->GetComponent<ui::Text>();
    popup->BackWin = MakeTextButton(win->transform(), "BackWin", "", {300, -450}, {520, 210});
    popup->WinBack = popup->BackWin->transform()->GetChild(0)->gameObject()->GetComponent<ui::Text>();
    auto lose = side("LosePopup");
    popup->DefeatTitle = text(lose->transform(), "DefeatTitle", {0, 460}, 140, Color::FromBytes(255, 110, 110));
    popup->DefeatTimeIsUp = text(lose->transform(), "DefeatTimeIsUp", {0, 200}, 100);
    popup->DefeatMsg = text(lose->transform(), "DefeatMsg", {0, 0}, 70);
    popup->BackLose = MakeTextButton(lose->transform(), "BackLose", "", {0, -450}, {600, 210});
    popup->DefeatBack = popup->BackLose->transform()->GetChild(0)->gameObject()->GetComponent<ui::Text>();
    popup->WinPopup = win;
    popup->LosePopup = lose;
    popup->TimerObj = timer_bar;
    popup->InGameScript = o.inGameUI;
    // The coin bar draws over the popup while an ad's coins land in it.
    if (o.board->CoinPanel) {
        auto bar = o.board->CoinPanel->GetComponent<ui::Canvas>();
        popup->CoinBarCanvas = bar ? bar : o.board->CoinPanel->AddComponent<ui::Canvas>();
    }
    popup->CoinsInCoinsBar = o.board->CoinsInCoinsBar;
    if (o.coinsText) popup->CoinsText = o.coinsText->GetComponent<ui::Text>();
    holder->SetActive(false);
    timer->Popup = popup;
    o.board->Popup = holder;

    o.timerTopBar = timer_bar;
}

// The top bar's menu button and the settings menu that slides in from the left.
void BuildInGameShell(InGameBoardObjects& o, Transform* canvas, Transform* top_bar) {
    auto shell = MakeRect("InGameUI", canvas, {0, 0}, {0, 0});
    Stretch(shell->transform());
    auto ui_script = shell->AddComponent<InGameUIScript>();
    o.inGameUI = ui_script;
    ui_script->Home_Screen = top_bar->gameObject();
    ui_script->Home_Screen_Menu_Button =
        MakeTextButton(top_bar, "Home_Screen_Menu_Button", "=", {-820, 0}, {170, 170}, "RoundButton");
    // The experience badge: rank, fill and level; the experience popup fills it.
    auto xp_top = MakeRect("XPTop", top_bar, {-520, 0}, {360, 130});
    xp_top->AddComponent<ui::Canvas>();
    AddImage(*xp_top, "ProgressBack", true);
    ui_script->XPTopButton = xp_top->AddComponent<ui::Button>();
    // The fill is a slim bar along the pill's foot, under the level's text rather than behind it.
    auto fill = MakeRect("Progress", xp_top->transform(), {40, -38}, {240, 20});
    auto fill_image = AddImage(*fill, "XpFill");
    fill_image->SetType(ui::Image::Type::Filled);
    fill_image->SetFillMethod(ui::FillMethod::Horizontal);
    auto rank = MakeRect("Rank", xp_top->transform(), {-150, 0}, {130, 130});
    // The level's text takes the pill right of the star, where a right-to-left label's number fits too.
    auto level = AddText(xp_top->transform(), "Level", "", 48, Color::white());
    level->transform()->SetSizeDelta({-96, -50});
    level->transform()->SetAnchoredPosition({48, 12});
    o.xpTop = {xp_top, AddImage(*rank, "Star"), fill_image, level};
    ui_script->XPTop = xp_top;
    // The menu rests off to the left; the top bar rests at the top, where the menu slides to.
    auto initial = MakeRect("Menu_Initial_Pos", shell->transform(), {-1920, 0}, {0, 0});
    auto target = MakeRect("Menu_Target", shell->transform(), {0, 0}, {0, 0});
    target->transform()->SetAnchorMin({0.5f, 1});
    target->transform()->SetAnchorMax({0.5f, 1});
    target->transform()->SetPivot({0.5f, 1});
    ui_script->Menu_Initial_Pos = initial->transform();
    ui_script->Menu_Target = target->transform();
    auto menu = MakeRect("Menu", shell->transform(), {-1920, 0}, {1920, 3416});
    ui_script->MenuCanvas = menu->AddComponent<ui::Canvas>();
    AddImage(*menu, "PopLayer", true, Color{0.04f, 0.03f, 0.14f, 0.94f});
    // The panel behind the menu's rows, first so that it is drawn under them.
    AddImage(*MakeRect("Panel", menu->transform(), {0, -40}, {1640, 3000}), "Popup");
    SetLocalizedText(AddText(MakeRect("Title", menu->transform(), {0, 1300}, {1500, 200})->transform(), "Text", "", 130,
                             Color::FromBytes(255, 215, 80)),
                     "Menu");
    ui_script->CoinsInMenu = AddText(MakeRect("CoinsInMenu", menu->transform(), {0, 1080}, {800, 140})->transform(),
                                     "Text", "", 90, Color::white());
    // A switch row: its label, bound to the key, and the switch.
    auto row = [&](const char* name, float y) {
        auto label = AddText(MakeRect(std::string(name) + "Label", menu->transform(), {-300, y}, {700, 160})->transform(),
                             "Text", "", 84, Color::white());
        auto toggle = MakeRect(name, menu->transform(), {350, y}, {190, 190});
        AddImage(*toggle, "Sound_Button_On", true);
        return std::pair{label, toggle->AddComponent<ui::Button>()};
    };
    auto [sound, sound_button] = row("Sound_Button", 760);
    auto [music, music_button] = row("Music_Button", 560);
    auto [reminders, reminders_button] = row("Notification_Button", 360);
    SetLocalizedText(sound, "Sound");
    SetLocalizedText(music, "Music");
    SetLocalizedText(reminders, "Reminders");
    ui_script->Sound_Button = sound_button;
    ui_script->Music_Button = music_button;
    ui_script->Notification_Button = reminders_button;
    auto entry = [&](const char* name, float y) { return MakeTextButton(menu->transform(), name, "", {0, y}, {900, 160}); };
    ui_script->RateUsButtonMenu = entry("RateUsButtonMenu", 150);
    ui_script->AppLangBtn = entry("AppLangBtn", -40);
    ui_script->TermsBtn = entry("TermsBtn", -230);
    ui_script->PrivacyPolicyButton = entry("PrivacyPolicyButton", -420);
    ui_script->Menu_Home_Button = entry("Menu_Home_Button", -640);
    ui_script->Menu_Back_Button = entry("Menu_Back_Button", -840);
    SetLocalizedText(CaptionOf(ui_script->RateUsButtonMenu), "Rate");
    SetLocalizedText(CaptionOf(ui_script->AppLangBtn), "AppLanguage");
    SetLocalizedText(CaptionOf(ui_script->TermsBtn), "Terms");
    SetLocalizedText(CaptionOf(ui_script->PrivacyPolicyButton), "Privacy");
    SetLocalizedText(CaptionOf(ui_script->Menu_Home_Button), "Home");
    SetLocalizedText(CaptionOf(ui_script->Menu_Back_Button), "Back");
    ui_script->HelpButton = MakeTextButton(menu->transform(), "HelpBtn", "?", {0, -1060}, {190, 190}, "RoundButton");
    ui_script->Version = AddText(MakeRect("Version", menu->transform(), {0, -1400}, {1200, 120})->transform(), "Text",
                                 "", 60, Color{1, 1, 1, 0.7f});
    menu->SetActive(false);
    ui_script->Menu = menu;
}

// The daily result popup: title, the level's rewards, the milestone bar, the flying alien, coins
// and star, and its three buttons. It opens at scale 0; the dispatch scales it in.
void BuildDailyResultPopup(Reward_Popups_Manager& manager, Transform* parent) {
    auto daily = MakeRect("DailyChallengePopUp", parent, {0, 0}, {1600, 1900});
    AddImage(*daily, "POPUP", true);
    auto popup = daily->AddComponent<DailyChallengePopUp>();
    auto highlight = MakeRect("Highlight", daily->transform(), {0, 680}, {900, 900});
    AddImage(*highlight, "Highlight", false, Color{1, 1, 1, 0.35f});
    popup->Highlight = highlight;
    // The gift the highlight turns behind.
    AddImage(*MakeRect("Gift", daily->transform(), {0, 680}, {380, 380}), "Gift");
    // The message wraps inside the panel, above the rewards' icons.
    auto title = MakeRect("TextMsg", daily->transform(), {0, 360}, {1400, 260});
    auto message = AddText(title->transform(), "Text", "", 76, Color::FromBytes(255, 215, 80));
    message->SetHorizontalOverflow(ui::HorizontalWrapMode::Wrap);
    SetLocalizedText(message, "DailyPopupMsg");
    popup->TextMsg = title;
    auto rewards = MakeRect("rewards", daily->transform(), {0, 0}, {1400, 500});
    auto coins = MakeRect("Coins", rewards->transform(), {-300, 80}, {220, 220});
    AddImage(*coins, "Coin");
    AddText(MakeRect("Amount", coins->transform(), {0, -200}, {300, 130})->transform(), "Text", "25", 90, Color::white());
    auto star = MakeRect("StarReward", rewards->transform(), {300, 80}, {220, 220});
    AddImage(*star, "Star");
    AddText(MakeRect("Amount", star->transform(), {0, -200}, {300, 130})->transform(), "Text", "1", 90, Color::white());
    popup->rewards = rewards;
    auto lower = MakeRect("LowerPart", daily->transform(), {0, 0}, {1500, 700});
    popup->LowerPart = lower;
    auto bar = MakeRect("sliderBG", lower->transform(), {0, -330}, {1200, 110});
    AddImage(*bar, "ProgressBack");
    auto fill = MakeRect("Fill", bar->transform(), {0, 0}, {1200, 110});
    popup->sliderBG = AddImage(*fill, "ProgressFill");
    popup->sliderBG->SetType(ui::Image::Type::Filled);
    popup->sliderBG->SetFillMethod(ui::FillMethod::Horizontal);
    popup->AliensCount = AddText(bar->transform(), "AliensCount", "", 64, Color::white());
    auto alien = MakeRect("AlienFromSpaceship", daily->transform(), {-200, 700}, {200, 200});
    AddImage(*alien, "Alien");
    alien->SetActive(false);
    popup->AlienFromSpaceship = alien;
    popup->showAds = MakeTextButton(lower->transform(), "showAds", "", {-380, -560}, {640, 200}, "GreenBtn");
    popup->GoHome = MakeTextButton(lower->transform(), "GoHome", "", {380, -560}, {640, 200});
    popup->GetYourPrize = MakeTextButton(lower->transform(), "GetYourPrize", "", {0, -790}, {900, 200}, "YellowBtn");
    SetLocalizedText(CaptionOf(popup->showAds), "WatchAD");
    SetLocalizedText(CaptionOf(popup->GoHome), "Home");
    SetLocalizedText(CaptionOf(popup->GetYourPrize), "GetYourPrize");
    auto gift = popup->GetYourPrize->gameObject()->AddComponent<engine::Animator>();
    gift->AddParameter("PrizePopDaily", engine::Animator::ParameterType::Bool);
    auto flying_coins = MakeRect("CollectedCoins", daily->transform(), {-300, 80}, {180, 180});
    AddImage(*flying_coins, "Coin");
    flying_coins->SetActive(false);
    popup->CollectedCoins = flying_coins;
    auto flying_star = MakeRect("Star", daily->transform(), {300, 80}, {180, 180});
    AddImage(*flying_star, "Star");
    flying_star->SetActive(false);
    popup->Star = flying_star;
    // The parts slide in from below their places.
    for (auto* part : {title.get(), rewards.get(), lower.get()}) {
        auto at = part->transform()->localPosition();
        part->transform()->SetLocalPosition({at.x, at.y - 3000, at.z});
        part->SetActive(false);
    }
    popup->Background = manager.Background;
    daily->transform()->SetLocalScale({0, 0, 0});
    daily->SetActive(false);
    manager.DailyChallengePopUp = daily;
}

// The dispatch's objects: the dark layer, the holder the career popups go under, the daily popup
// and the daily-status panel of the career popups.
void BuildRewardPopupObjects(InGameBoardObjects& o, Transform* canvas) {
    auto rewards = MakeRect("Reward_Popups", canvas, {0, 0}, {0, 0});
    Stretch(rewards->transform());
    auto manager = rewards->AddComponent<Reward_Popups_Manager>();
    o.rewardPopups = manager;
    auto layer = MakeRect("Background", rewards->transform(), {0, 0}, {0, 0});
    Stretch(layer->transform());
    manager->Background = AddImage(*layer, "PopLayer", true, Color{0.02f, 0.01f, 0.08f, 0});
    layer->SetActive(false);
    auto holder = MakeRect("CareerPopups", rewards->transform(), {0, 0}, {0, 0});
    Stretch(holder->transform());
    o.careerPopupsParent = holder->transform();

    BuildDailyResultPopup(*manager, rewards->transform());

    auto status = MakeRect("DailyChallengeIsReady", rewards->transform(), {0, -1180}, {1500, 330});
    AddImage(*status, "POPUP");  // only its button takes touches
    manager->Message = AddText(MakeRect("Message", status->transform(), {0, 80}, {1400, 120})->transform(), "Text",
                               "", 64, Color::white());
    auto go_to = MakeTextButton(status->transform(), "GoTo", "", {0, -80}, {600, 140});
    SetLocalizedText(CaptionOf(go_to), "Play");
    manager->GoTo = go_to->gameObject();
    auto timer = MakeRect("Timer", status->transform(), {0, -80}, {600, 140});
    auto countdown = timer->AddComponent<DailyChallengeTimer>();
    countdown->timeText = AddText(timer->transform(), "Text", "", 80, Color::white());
    countdown->playButton = manager->GoTo.get();
    manager->Timer = timer;
    status->SetActive(false);
    manager->DailyChallengeIsReady = status;
}

}  // namespace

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
    auto backdrop = MakeRect("GridBackdrop", grid_canvas->transform(), {0, 680}, {1840, 1720});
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
    board->ShuffleImage = o.wheel.shuffleButton ? o.wheel.shuffleButton->GetComponent<ui::Image>() : nullptr;

    board->Hint = MakeAbilityButton(canvas, "Hint", "Hint", {780, -560});
    board->Pointer = MakeAbilityButton(canvas, "Point", "Point", {780, -900});
    board->Rocket = MakeAbilityButton(canvas, "Rocket", "Rocket", {780, -1240});
    if (o.wheel.spawner)
        background_picker->letterCircleBG = AddFrost(o.wheel.spawner->transform(), {1240, 1240});
    if (o.wheel.shuffleButton) background_picker->shuffleBg = AddFrost(o.wheel.shuffleButton->transform(), {190, 190});
    background_picker->meteorRiteBg = AddFrost(board->Hint.image->transform(), {230, 230});
    background_picker->solarRayBg = AddFrost(board->Pointer.image->transform(), {230, 230});
    background_picker->rocketBG = AddFrost(board->Rocket.image->transform(), {230, 230});
    BuildExtras(*board, canvas);
    auto translator = MakeRect("DictionaryBtn", canvas, {-780, -900}, {230, 230});
    AddImage(*translator, "RoundButton", true);
    AddText(translator->transform(), "Text", "Aa", 90, Color::white());
    o.dictionaryBtn = translator->AddComponent<ui::Canvas>();
    board->TranslatorButton = translator->AddComponent<ui::Button>();

    Transform* top_bar = BuildCoinsBar(o, *board, canvas);

    board->playerStreaks = BuildStreakBanner(canvas, 680);  // the board backdrop's middle

    o.tutorial = BuildTutorialOverlay(*board, canvas, o.wheel.lettersParent.get());
    board->Tutorial = o.tutorial;
    board->GameBackGround = background_picker;

    BuildRewardPopupObjects(o, canvas);
    board->Reward_Popups_Script = o.rewardPopups;
    o.rewardPopups->DictionaryBtn = o.dictionaryBtn;
    BuildExtrasPopup(*board, canvas);
    BuildInGameShell(o, canvas, top_bar);
    o.inGameUI->HelpPopup = BuildHelpPopup(canvas);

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
    BuildAbilities(o, canvas);
    root->SetActive(true);
    return o;
}

}  // namespace quabon
