/*
 * Builds the home screen's side menu and profile popup and stores their parts in two shared
 * objects: controls in the menu object, translatable labels in the texts object. Both must exist
 * in Home before either builder runs, as they are dereferenced at once. Nothing is wired to a
 * click here; UI_Manageer::Start attaches the handlers later, using the fields filled in by these
 * builders.
 */
#include "app/scenes/main_scene_parts.h"

#include <array>
#include <string>
#include <tuple>

#include "engine/ui/input_field.h"

namespace quabon::main_scene {

namespace {

// The callers' x values of -420, 0 and 420 leave 120 between buttons that are 300 wide.
Ref<ui::Button> Toggle(Transform* parent, const std::string& name, const std::string& sprite, float x) {
    return AddButton(parent, name, sprite, {x, 0}, {300, 300});
}

}  // namespace

// The side menu slides in from the left; it waits off screen at Menu_Initial_Pos.
void BuildSideMenu(Home& h, Transform* popups) {
    UI_Manageer& m = *h.menu;
    LocalizationInMain& t = *h.texts;
    auto menu = DarkLayer(popups, "Menu", {1, 1, 1, 0.6f});
    m.Menu = menu;
    m.Menu_Target = Rect(popups, "Menu_Target", {0, 0}, {10, 10});
    // Two empty markers describe the slide: the target at the centre and the waiting place one kW
    // to the left. UI_Manageer::Start copies this marker's position to the menu, so moving the
    // marker moves the waiting place.
    m.Menu_Initial_Pos = Rect(popups, "Menu_Initial_Pos", {-kW, 0}, {10, 10});
    auto panel = Rect(menu->transform(), "Panel", {-160, 0}, {1600, 3200});
    AddImage(*panel, "Popup", true);
    Transform* p = panel->transform();
    t.MenuTitle = AddText(Rect(p, "Title", {0, 1450}, {1000, 180})->transform(), "TitleText", 110);
    m.Menu_Back_Button = AddButton(p, "Menu_Back_Button", "Close", {-130, -130}, {150, 150}, {1, 1});

    auto profile = Rect(p, "Profile", {0, 1080}, {1400, 420});
    m.OpenPlayerDetails = AddButton(profile->transform(), "OpenPlayerDetails", "PersonalImage", {-480, 0}, {360, 360});
    m.playerHemlet = Rect(m.OpenPlayerDetails->transform(), "Hemlet", {0, 0}, {300, 300});
    AddImage(*m.playerHemlet, "Avatar");
    m.playerMask = Rect(m.OpenPlayerDetails->transform(), "Mask", {0, 0}, {300, 300});
    m.PlayerImg = AddImage(*m.playerMask, "playerImg");
    // Avatar and player picture have the same size and place. The mask holding the picture starts
    // hidden, so the avatar is what shows until the two are switched.
    m.playerMask->SetActive(false);
    auto name_back = Rect(profile->transform(), "NameBackdrop", {240, 0}, {880, 200});
    // The image is disabled, so the backdrop draws nothing, but its rect still places the name
    // inside it.
    AddImage(*name_back, "WrittenBg", false)->SetEnabled(false);
    m.PlayerNameObj = Rect(name_back->transform(), "PlayerNameObj", {0, 0}, {860, 200});
    m.PlayerNameTxt = AddText(m.PlayerNameObj->transform(), "PlayerNameTxt", 85);
    m.PlayerNameObj->SetActive(false);

    auto toggles = Rect(p, "Toggles", {0, 640}, {1400, 320});
    m.Sound_Button = Toggle(toggles->transform(), "Sound_Button", "Sound_Button_On", -420);
    m.Music_Button = Toggle(toggles->transform(), "Music_Button", "Music_Button_On", 0);
    m.Notification_Button = Toggle(toggles->transform(), "Notification_Button", "Notification_Button_On", 420);
    // The buttons above were built with their On sprites. The names of both states are kept with
    // the menu as plain strings, so a renamed sprite has to be changed in both places.
    m.Sound_Butto_On = "Sound_Button_On";
    m.Sound_Button_Off = "Sound_Button_Off";
    m.Music_Button_On = "Music_Button_On";
    m.Music_Button_Off = "Music_Button_Off";
    m.Notification_Button_On = "Notification_Button_On";
    m.Notification_Button_Off = "Notification_Button_Off";

    // The Android and iOS layouts take the same rect and are both left active here;
    // UI_Manageer::Start shows the first and hides the second. Without that step they would lie on
    // top of each other.
    auto android = Rect(p, "AndroidLayout", {0, -420}, {1400, 1800});
    m.AndroidLayout = android;
    m.IosLayout = Rect(p, "IosLayout", {0, -420}, {1400, 1800});
    // The two sign-in rows use 750 and 520, the same heights as the first two rows of the Android
    // list.
    for (auto [button, text, name, y] : {std::tuple{&m.SignInWithFB, &t.FBSign, "SignInWithFB", 750.0f},
                                         std::tuple{&m.SignInWithApple, &t.AppleSign, "SignInWithApple", 520.0f}}) {
        *button = AddButton(m.IosLayout->transform(), name, "Panel", {0, y}, {1300, 200});
        *text = AddText((*button)->transform(), "Text", 75, Color::white(), ui::TextAnchor::MiddleLeft);
        (*text)->transform()->SetSizeDelta({-100, 0});
    }
    // Holds the addresses of a label field and a button field, so that one loop can fill fields of
    // two different objects.
    struct Entry {
        Ref<ui::Text>* text;
        Ref<ui::Button>* button;
    };
    // The array order is the order on screen from top to bottom. An added entry also needs the
    // array size and the loop bound raised.
    std::array<Entry, 7> entries{{{&t.FBBtnTxt, &m.Menu_Facebook_Button},
                                  {&t.RateUsBtn, &m.RateUsButtonMenu},
                                  {&t.TranslationBtnTxt, &m.Menu_Translator_Button},
                                  {&t.AppLangText, &m.AppLanguage},
                                  {&t.PrivacyBtn, &m.PrivacyPolicy},
                                  {&t.TermsBtn, &m.TermOfUse},
                                  {&t.DeleteAccountAndroid, &m.DeleteAccountAndroid}}};
    // Rows step down by 230, from 750 for the first to 750 - 6 * 230 = -630 for the seventh. At
    // 200 high they are 30 apart.
    for (int i = 0; i < 7; ++i) {
        auto entry = AddButton(android->transform(), "Entry" + std::to_string(i), "Panel", {0, 750 - i * 230.0f}, {1300, 200});
        *entries[i].text = AddText(entry->transform(), "Text", 75, Color::white(), ui::TextAnchor::MiddleLeft);
        (*entries[i].text)->transform()->SetSizeDelta({-100, 0});
        *entries[i].button = entry;
    }
    auto coins = Rect(p, "coinsMenu", {0, -1380}, {800, 120});
    // Has no text yet; UI_Manageer::SetTheCoinsText writes it together with the other two coin
    // counters.
    m.coinsMenu = AddText(coins->transform(), "Text", 75);
    auto version = Rect(p, "Version", {0, -1500}, {900, 100});
    // Stays blank until UI_Manageer::Start writes the application version into it.
    m.Version = AddText(version->transform(), "Text", 55, kSoftWhite);
}

// The profile popup: the player's picture with its add button and the name field.
void BuildProfilePopup(Home& h, Transform* popups) {
    UI_Manageer& m = *h.menu;
    LocalizationInMain& t = *h.texts;
    // Its first child is the panel; the dark layer is the popup's own image.
    auto popup = DarkLayer(popups, "PlayerInfo");
    auto panel = GrowingPanel(popup->transform(), "Panel", {1500, 1500});
    Transform* p = panel->transform();
    t.EnterName = AddText(Rect(p, "Title", {0, 600}, {1300, 180})->transform(), "EnterName", 100);
    auto picture = Rect(p, "Picture", {0, 230}, {420, 420});
    AddImage(*picture, "PersonalImage");
    m.hemletInPopup = Rect(picture->transform(), "Hemlet", {0, 0}, {340, 340});
    AddImage(*m.hemletInPopup, "Avatar");
    m.maskInPopup = Rect(picture->transform(), "Mask", {0, 0}, {340, 340});
    m.PlayerImgInPopup = AddImage(*m.maskInPopup, "playerImg");
    // As in the side menu, the avatar shows first and the picture under the mask waits hidden.
    m.maskInPopup->SetActive(false);
    m.AddImg = AddButton(picture->transform(), "AddImg", "RoundButton", {170, -170}, {130, 130});
    // The plus sign is the same in every language, so it is set directly and has no field in the
    // texts object.
    AddText(m.AddImg->transform(), "Plus", 100)->SetText("+");
    auto field = Rect(p, "input", {0, -150}, {1200, 200});
    AddImage(*field, "WrittenBg", true);
    m.input = field->AddComponent<ui::InputField>();
    // The limit comes from UI_Manageer's constant, so the field follows any change made there.
    m.input->SetCharacterLimit(UI_Manageer::kPlayerNameLimit);
    m.input->textComponent = AddText(field->transform(), "Text", 85);
    // The suggested name shows inside the field while it is empty, never beside what is typed.
    m.playerField = AddText(field->transform(), "playerField", 85, kSoftWhite);
    m.input->placeholder = m.playerField;
    // The back key ends in the same handler as this button: UI_Manageer::CloseFrontPopup calls
    // LaterSetName for this popup.
    m.LaterSetNameBtn = AddButton(p, "LaterSetNameBtn", "RedBtn", {-340, -560}, {600, 200});
    m.SetNameNowBtn = AddButton(p, "SetNameNowBtn", "GreenBtn", {340, -560}, {600, 200});
    t.Later = AddText(m.LaterSetNameBtn->transform(), "Text", 75);
    t.Set = AddText(m.SetNameNowBtn->transform(), "Text", 75);
    // CloseFrontPopup treats a shown PlayerInfo as a popup to close, so one left active would take
    // the first back key.
    popup->SetActive(false);
    m.PlayerInfo = popup;
}

}  // namespace quabon::main_scene
