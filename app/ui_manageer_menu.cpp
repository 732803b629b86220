// The side menu of the home screen: its slide, the settings switches, the pages and popups it opens,
// the profile popup, and the no-internet popup that the main menu opens.
#include "engine/core.h"

#include <memory>

#include "app/app_language.h"
#include "app/audio_manager_script.h"
#include "app/game_manager_script.h"
#include "app/game_platform.h"
#include "app/local_storage_manager.h"
#include "app/player_picture.h"
#include "app/profile_keys.h"
#include "social/delete_user_account.h"
#include "app/ui_manageer.h"
#include "app/ui_manageer_parts.h"
#include "app/ui_loading.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_tweens.h"
#include "platform/device/network_status.h"
#include "platform/files/file_io.h"
#include "platform/image/image.h"

namespace quabon {

namespace {

using namespace menu_parts;

// Length of the scale and fade tweens in this file, in seconds. Where a layer fades while its
// popup grows, both take this value and so finish together.
constexpr float kPopupSeconds = 0.2f;
// OnClickHandler and Handler share this time, so the profile panel rises and drops at the same
// speed.
constexpr float kKeyboardSeconds = 0.25f;

}  // namespace

// Refreshes the name label and the picture before the slide starts, so a change made in the
// profile popup appears the next time the menu opens. isMenuActive turns true when the slide ends,
// not when it begins.
void UI_Manageer::Show_Menu_Animation() {
    BarStatus(false);
    auto* game = GameManagerScript::Instance.get();
    // With no game manager or an empty name the label keeps whatever it showed before.
    if (game && !game->PlayerName.empty()) {
        SetShown(PlayerNameObj, true);
        if (PlayerNameTxt) PlayerNameTxt->SetText(PlainShaping(game->PlayerName));
        EnableParentImage(PlayerNameObj);
    }
    // The helmet and the mask exclude each other: the mask goes with a loaded picture, the helmet
    // stands in when there is none or no game manager to ask.
    bool picture = game && game->PlayerImageIsLoaded(PlayerImg.get());
    SetShown(playerHemlet, !picture);
    SetShown(playerMask, picture);
    Click();
    if (!Menu || !Menu_Target) return;
    // The callback runs after this method has returned, so it tests its own reference before it
    // touches the component.
    engine::Ref<UI_Manageer> self(this);
    engine::Tweens::MoveX(Menu->transform(), Menu_Target->transform()->position().x, Menu_Show_Duration)
        .SetTarget(this)
        .OnComplete([self] {
            if (self) self->isMenuActive = true;
        });
}

// The slide of Show_Menu_Animation in reverse, towards the marker of the starting place.
// isMenuActive stays true until the menu has arrived there.
void UI_Manageer::Hide_Menu_Animation() {
    BarStatus(true);
    Click();
    if (!Menu || !Menu_Initial_Pos) return;
    engine::Ref<UI_Manageer> self(this);
    engine::Tweens::MoveX(Menu->transform(), Menu_Initial_Pos->transform()->position().x, Menu_Show_Duration)
        .SetTarget(this)
        .OnComplete([self] {
            if (self) self->isMenuActive = false;
        });
}

// Puts the menu back in one step, without a tween or a click. The place is a fixed local position
// here, while the two slides read the world x of marker objects.
void UI_Manageer::ReturnMenuToItsPosition() {
    BarStatus(true);
    if (Menu) Menu->transform()->SetLocalPosition({-1920, 0, 0});
}

// Changes the image on the button's own object. A missing button, or one without an image, is left
// alone.
void UI_Manageer::Set_Button_Color(bool Enable, const ui::Sprite& Enable_Sprite, const ui::Sprite& Disable_Sprite,
                                   ui::Button* button) {
    if (!button) return;
    if (auto image = button->gameObject()->GetComponent<ui::Image>()) image->SetSprite(Enable ? Enable_Sprite : Disable_Sprite);
}

// Copies the three stored switches into the fields and the button sprites; any value but 0 counts
// as on. The audio manager is not called here, so this shows the settings without applying them.
void UI_Manageer::ReadToggles() {
    Sound_Enable = LocalStorageManager::GetInt(keys::Sound_Enable) != 0;
    Music_Enable = LocalStorageManager::GetInt(keys::Music_Enable) != 0;
    Notification_Enable = LocalStorageManager::GetInt(keys::Notification_Enable) != 0;
    Set_Button_Color(Sound_Enable, Sound_Butto_On, Sound_Button_Off, Sound_Button.get());
    Set_Button_Color(Music_Enable, Music_Button_On, Music_Button_Off, Music_Button.get());
    Set_Button_Color(Notification_Enable, Notification_Button_On, Notification_Button_Off, Notification_Button.get());
}

// Turning sound or music off is silent; turning it on clicks once unmuted, so the click is heard.
void UI_Manageer::ToggleAudio(std::string_view key, bool& state, const ui::Sprite& on, const ui::Sprite& off,
                              ui::Button* button, void (AudioManagerScript::*mute)(),
                              void (AudioManagerScript::*unmute)()) {
    auto* audio = AudioManagerScript::Instance.get();
    // The new state is the opposite of the stored value, not of the field. A stored 1 gives 1 ==
    // 0, which is false, so the switch goes off and 0 is stored below; a stored 0 turns it on and
    // stores 1.
    state = LocalStorageManager::GetInt(key) == 0;
    Set_Button_Color(state, on, off, button);
    // The two member pointers let sound and music share this method: the new state picks one, and
    // it is called on the audio manager. Without a manager the button and the stored value still
    // change.
    if (audio) (audio->*(state ? unmute : mute))();
    if (state) Click();
    LocalStorageManager::SetInt(key, state ? 1 : 0);
    LocalStorageManager::Save();
}

void UI_Manageer::Sound() {
    ToggleAudio(keys::Sound_Enable, Sound_Enable, Sound_Butto_On, Sound_Button_Off, Sound_Button.get(),
                &AudioManagerScript::MuteSounds, &AudioManagerScript::UnMuteSounds);
}

void UI_Manageer::Music() {
    ToggleAudio(keys::Music_Enable, Music_Enable, Music_Button_On, Music_Button_Off, Music_Button.get(),
                &AudioManagerScript::MuteMusic, &AudioManagerScript::UnMuteMusic);
}

// Flips the stored value as ToggleAudio does, but clicks first in both directions, since this
// switch does not silence anything. Here it changes just the setting and the button.
void UI_Manageer::Notification() {
    Click();
    Notification_Enable = LocalStorageManager::GetInt(keys::Notification_Enable) == 0;
    Set_Button_Color(Notification_Enable, Notification_Button_On, Notification_Button_Off, Notification_Button.get());
    LocalStorageManager::SetInt(keys::Notification_Enable, Notification_Enable ? 1 : 0);
    LocalStorageManager::Save();
}

// The popup is made active before its tween, so the growth is visible. It grows from the scale it
// already has, as no starting scale is set here.
void UI_Manageer::Translator_Popup_On() {
    SetShown(Translator, true);
    Click();
    if (Translator) engine::Tweens::Scale(Translator->transform(), 1, kPopupSeconds).SetTarget(this);
}

void UI_Manageer::ShowAppLang() {
    SetShown(AppLangPopup, true);
    Click();
    if (AppLangPopup) engine::Tweens::Scale(AppLangPopup->transform(), 1, kPopupSeconds).SetTarget(this);
}

// Without the layer nothing happens, not even the click. The popup's growth and the layer's fade
// are joined in one sequence, so they run side by side.
void UI_Manageer::RateUsOnClick() {
    if (!RateUsLayer) return;
    RateUsLayer->gameObject()->SetActive(true);
    Click();
    auto sequence = engine::Tweens::Sequence().SetTarget(this);
    if (RateUSPOPUp) sequence.Append(engine::Tweens::Scale(RateUSPOPUp->transform(), 1, kPopupSeconds));
    sequence.Join(ui::UITweens::Fade(RateUsLayer.get(), 1, kPopupSeconds));
}

// The pages' addresses are settings; the device opens them in the browser, never through a shell.
void UI_Manageer::OpenPage(std::string_view setting) {
    // While the network is unreachable a tap does nothing and makes no sound.
    if (!platform::NetworkStatus::shared().reachable()) return;
    Click();
    auto* services = GamePlatform::GetOrNull();
    if (!services) return;
    std::string url = services->settings().string(setting);
    // A failure to open goes to the log as a warning; the player gets no message from here.
    if (auto opened = services->device().open_url(url); !opened)
        engine::Log::warning("the page did not open: " + opened.error().message);
}

void UI_Manageer::TermsOnClick() { OpenPage(platform::setting::terms_url); }
void UI_Manageer::PrivacyPolicyOnClick() { OpenPage(platform::setting::privacy_url); }

// The popup's object is activated first, then its DeleteUserAccount component is asked to show
// itself and takes over from there.
void UI_Manageer::ShowDeleteAccountPopup() {
    SetShown(DeleteAcountPopup, true);
    if (DeleteAcountPopup)
        if (auto dialog = DeleteAcountPopup->GetComponent<DeleteUserAccount>()) dialog->Show();
}

// Fills in the name and picture before the popup becomes visible, then lets its panel grow.
void UI_Manageer::ShowPlayerDetails() {
    Click();
    auto* game = GameManagerScript::Instance.get();
    std::string name = game ? game->PlayerName : "";
    // Without a name the field stays empty under its placeholder, so typing starts a fresh name.
    if (name.empty() && playerField) playerField->SetText(PlainShaping(StringExtensions::Localize("player1")));
    // The field receives the name exactly as the game manager holds it, without shaping.
    if (input) input->SetText(name);
    bool picture = game && game->PlayerImageIsLoaded(PlayerImgInPopup.get());
    SetShown(hemletInPopup, !picture);
    SetShown(maskInPopup, picture);
    SetShown(PlayerInfo, true);
    // The tween scales the first child, not the whole popup, so anything outside that panel is at
    // its normal size from the start.
    if (auto* panel = FirstChild(PlayerInfo)) engine::Tweens::Scale(panel, 1, kPopupSeconds).SetTarget(this);
}

// Lifts the panel to local y 500. The target is absolute, so a second call does not lift it any
// higher.
void UI_Manageer::OnClickHandler() {
    if (auto* panel = FirstChild(PlayerInfo)) engine::Tweens::LocalMoveY(panel, 500, kKeyboardSeconds).SetTarget(this);
}

// Returns the panel to local y 0, undoing the lift of OnClickHandler.
void UI_Manageer::Handler(ui::InputField*) {
    if (auto* panel = FirstChild(PlayerInfo)) engine::Tweens::LocalMoveY(panel, 0, kKeyboardSeconds).SetTarget(this);
}

// The name is kept as typed; only the field shows its shaped form.
void UI_Manageer::FixLetters(ui::InputField* field) {
    if (!field) return;
    // The text must be read before the shaped form is written back. In the other order nameToFill,
    // which SetNameNow saves, would hold the display form.
    nameToFill = field->text();
    field->SetText(DisplayShaping(nameToFill, true));
}

// Takes the name that FixLetters left in nameToFill, stores it unshaped, shows it shaped on the
// menu's label, then closes the popup.
void UI_Manageer::SetNameNow() {
    auto* game = GameManagerScript::Instance.get();
    // An empty name skips the saving and keeps the old one, but the popup still closes.
    if (!nameToFill.empty() && game) {
        game->PlayerName = nameToFill;
        SetShown(PlayerNameObj, true);
        EnableParentImage(PlayerNameObj);
        if (PlayerNameTxt) PlayerNameTxt->SetText(PlainShaping(nameToFill));
        game->SaveDataLocally();
    }
    auto* panel = FirstChild(PlayerInfo);
    // With no panel there is nothing to shrink, so the popup is hidden at once.
    if (!panel) return SetShown(PlayerInfo, false);
    // The popup stays active until the shrink ends; switched off earlier, it would vanish before
    // the tween could be seen.
    engine::Ref<engine::GameObject> popup = PlayerInfo;
    engine::Tweens::Scale(panel, 0, kPopupSeconds).SetTarget(this).OnComplete([popup] {
        if (popup) popup->SetActive(false);
    });
}

// Closes the popup without storing a name and puts the default player text back in its field.
void UI_Manageer::LaterSetName() {
    auto* panel = FirstChild(PlayerInfo);
    engine::Ref<engine::GameObject> popup = PlayerInfo;
    engine::Ref<ui::Text> field = playerField;
    // One closure serves both ways out, at once without a panel or after the shrink, so both leave
    // the popup in the same state.
    auto close = [popup, field] {
        if (field) field->SetText(PlainShaping(StringExtensions::Localize("player1")));
        if (popup) popup->SetActive(false);
    };
    if (!panel) return close();
    engine::Tweens::Scale(panel, 0, kPopupSeconds).SetTarget(this).OnComplete(close);
}

// The picked sprite arrives through a callback, so the component is tested again there. This
// updates the popup's picture; the menu's own is handled when Show_Menu_Animation runs.
void UI_Manageer::SetImage() {
    engine::Ref<UI_Manageer> self(this);
    PickPlayerPicture([self](const ui::Sprite& sprite) {
        if (!self) return;
        if (self->PlayerImgInPopup) self->PlayerImgInPopup->SetSprite(sprite);
        SetShown(self->hemletInPopup, false);
        SetShown(self->maskInPopup, true);
    });
}

namespace {

// The message popup's title and message, taken by key.
void SetPopupTexts(const engine::Ref<engine::GameObject>& popup, std::string_view title, std::string_view message) {
    if (!popup) return;
    // Looks a text up by its path under the popup. A path that finds nothing gives an empty
    // reference.
    auto text_of = [&](std::string_view path) {
        engine::Transform* at = popup->transform()->Find(path);
        return at ? at->gameObject()->GetComponent<ui::Text>() : engine::Ref<ui::Text>();
    };
    SetLocalizedText(text_of("Title/TitleText"), title);
    SetLocalizedText(text_of("Message/Text"), message);
}

}  // namespace

// Borrows the no-internet popup for other messages by replacing its two texts before it opens.
void UI_Manageer::ShowMessage(std::string_view title_key, std::string_view message_key) {
    if (auto game = GameManagerScript::Instance; game && game->Loader) game->Loader->PlayPlanets(false, 1);
    SetPopupTexts(NoInternetPOPUp, title_key, message_key);
    OpenMessagePopup();
}

void UI_Manageer::NoInternetConnection() {
    // Set again at each opening, because ShowMessage may have left another title and message in
    // the same popup.
    SetPopupTexts(NoInternetPOPUp, "NoNetTitle", "NoNetMessage");
    OpenMessagePopup();
}

// The shared last step of both message methods, which set the texts beforehand. Without the layer
// it stops before hiding the bars; otherwise the layer is activated first, then fades in while the
// popup grows.
void UI_Manageer::OpenMessagePopup() {
    if (!NoInternetLayer) return;
    NoInternetLayer->gameObject()->SetActive(true);
    BarStatus(false);
    auto sequence = engine::Tweens::Sequence().SetTarget(this);
    sequence.Append(ui::UITweens::Fade(NoInternetLayer.get(), 1, kPopupSeconds));
    if (NoInternetPOPUp) sequence.Join(engine::Tweens::Scale(NoInternetPOPUp->transform(), 1, kPopupSeconds));
}

}  // namespace quabon
