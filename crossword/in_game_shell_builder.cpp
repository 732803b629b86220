/*
 * Builds the in-game shell: the experience badge inside the given top bar, and the menu with its
 * switches, entries and labels. Everything hangs under one stretched object carrying an
 * InGameUIScript, and the made pieces are stored in that script's fields. No click handler is
 * attached here; the script's Awake wires the buttons it finds in those fields. The script and the
 * badge's parts are also left in the board objects for later use.
 */
#include "crossword/board_parts.h"

#include "app/app_language.h"
#include "crossword/builder_parts.h"
#include "crossword/in_game_ui_script.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace quabon {

using namespace building;

// Both canvas and top_bar must exist. The top bar is not created here: it doubles as the script's
// Home_Screen, and the badge and menu button are added to it.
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
    // A filled image shows progress through its fill amount, so the rectangle never has to be
    // resized.
    fill_image->SetType(ui::Image::Type::Filled);
    fill_image->SetFillMethod(ui::FillMethod::Horizontal);
    auto rank = MakeRect("Rank", xp_top->transform(), {-150, 0}, {130, 130});
    // The level's text takes the pill right of the star, where a right-to-left label's number fits too.
    auto level = AddText(xp_top->transform(), "Level", "", 48, Color::white());
    // The negative delta shrinks the label against its parent: 360 - 96 = 264 wide and 130 - 50 =
    // 80 high. Shifted by 48 and 12 it runs from -84 to 180 across and from -28 up to 52, so its
    // foot meets the top of the fill at -38 + 10 = -28.
    level->transform()->SetSizeDelta({-96, -50});
    level->transform()->SetAnchoredPosition({48, 12});
    o.xpTop = {xp_top, AddImage(*rank, "Star"), fill_image, level};
    ui_script->XPTop = xp_top;
    // The menu rests off to the left; the top bar rests at the top, where the menu slides to.
    auto initial = MakeRect("Menu_Initial_Pos", shell->transform(), {-1920, 0}, {0, 0});
    auto target = MakeRect("Menu_Target", shell->transform(), {0, 0}, {0, 0});
    // With anchors and pivot all at the top centre, the zero offset means the middle of the
    // shell's top edge.
    target->transform()->SetAnchorMin({0.5f, 1});
    target->transform()->SetAnchorMax({0.5f, 1});
    target->transform()->SetPivot({0.5f, 1});
    ui_script->Menu_Initial_Pos = initial->transform();
    ui_script->Menu_Target = target->transform();
    // At -1920 with a width of 1920 the right edge lies at -960, just outside a view of the same
    // width.
    auto menu = MakeRect("Menu", shell->transform(), {-1920, 0}, {1920, 3416});
    // Its own canvas lets the script order the menu separately from the rest: 4 in Awake and -1 on
    // leaving.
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
    // Entries are made without a caption because the text comes from the language keys bound
    // below. The first four are 190 apart and 160 high, which leaves gaps of 30.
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

}  // namespace quabon
