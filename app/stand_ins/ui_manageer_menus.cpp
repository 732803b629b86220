// STAND-INS until the side menu, the Facebook popups, the no-internet popup and the menu tutorials
// land: the main menu's operations that open and close them, in their smallest form. Each records
// that it was asked; the side menu and the no-internet popup open and close for real.
#include "app/audio_manager_script.h"
#include "app/paging_controller.h"
#include "app/ui_manageer.h"
#include "engine/game_object.h"

namespace quabon {

void UI_Manageer::Show_Menu_Animation() {
    Calls.push_back("Show_Menu_Animation");
    if (AudioManagerScript::Instance) AudioManagerScript::Instance->PlayClick();
    if (SideMenu) SideMenu->SetActive(true);
    isMenuActive = true;
    BarStatus(false);
}

void UI_Manageer::Hide_Menu_Animation() {
    Calls.push_back("Hide_Menu_Animation");
    if (SideMenu) SideMenu->SetActive(false);
    isMenuActive = false;
    BarStatus(true);
}

void UI_Manageer::Hide_Facebook_Popup_Animation(bool click) {
    Calls.push_back(click ? "Hide_Facebook_Popup_Animation(true)" : "Hide_Facebook_Popup_Animation(false)");
    if (Facebook_Popup) Facebook_Popup->SetActive(false);
}

void UI_Manageer::NoInternetConnection() {
    Calls.push_back("NoInternetConnection");
    if (auto popup = engine::GameObject::Find("PopupCanvas/NoInternetPopup")) popup->SetActive(true);
    else if (auto canvas = engine::GameObject::Find("PopupCanvas")) {
        for (int i = 0; i < canvas->transform()->childCount(); ++i) {
            engine::GameObject* child = canvas->transform()->GetChild(i)->gameObject();
            if (child->name() == "NoInternetPopup") child->SetActive(true);
        }
    }
}

void UI_Manageer::OnlineNotAvailableAnim() { Calls.push_back("OnlineNotAvailableAnim"); }
void UI_Manageer::DailyNotAvailableAnim() { Calls.push_back("DailyNotAvailableAnim"); }
void UI_Manageer::ShowOnlineTutorial() { Calls.push_back("ShowOnlineTutorial"); }
void UI_Manageer::StartOnlineTutorial() { Calls.push_back("StartOnlineTutorial"); }
void UI_Manageer::ShowMilkyTutorial() { Calls.push_back("ShowMilkyTutorial"); }
void UI_Manageer::HideMilkyTutorial() {
    Calls.push_back("HideMilkyTutorial");
    Play(true, false);
}
void UI_Manageer::ShowAlioForDailyTutorial() { Calls.push_back("ShowAlioForDailyTutorial"); }
void UI_Manageer::PlayFirstDaily() { Calls.push_back("PlayFirstDaily"); }
void UI_Manageer::CheckFacebookStatus() { Calls.push_back("CheckFacebookStatus"); }

// The lock overlays' way back to the career page.
void UI_Manageer::GoBackToCampaign() {
    Calls.push_back("GoBackToCampaign");
    if (AudioManagerScript::Instance) AudioManagerScript::Instance->PlayClick();
    if (OnlineNotAvailable) OnlineNotAvailable->SetActive(false);
    if (DailyNotAvailable) DailyNotAvailable->SetActive(false);
    if (Swiper) Swiper->GoToSuitableMode(0, false, false);
}

}  // namespace quabon
