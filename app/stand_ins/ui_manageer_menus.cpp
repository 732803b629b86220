// STAND-INS until the Facebook connect popups land: the main menu's operations that open and close
// them, in their smallest form. Each records that it was asked; the popup opens and closes for real.
#include "app/audio_manager_script.h"
#include "app/ui_manageer.h"
#include "engine/game_object.h"

namespace quabon {

void UI_Manageer::Facebook_Popup_On() {
    Calls.push_back("Facebook_Popup_On");
    if (AudioManagerScript::Instance) AudioManagerScript::Instance->PlayClick();
    if (Facebook_Popup) Facebook_Popup->SetActive(true);
}

void UI_Manageer::Hide_Facebook_Popup_Animation(bool click) {
    Calls.push_back(click ? "Hide_Facebook_Popup_Animation(true)" : "Hide_Facebook_Popup_Animation(false)");
    if (Facebook_Popup) Facebook_Popup->SetActive(false);
}

void UI_Manageer::CheckFacebookStatus() { Calls.push_back("CheckFacebookStatus"); }

}  // namespace quabon
