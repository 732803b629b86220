/*
 * Assembles three popups in code: the home screen's invitation, its rejection notice and the
 * rematch invitation of a match. Both invitations fill their panel through one shared function, so
 * a change there shows in both, while each builder adds its own root, title, type and partners.
 * The builders only create objects and hand references to the scripts, which do the opening and
 * closing. The home popups start with their panel at zero scale, the rematch invitation as an
 * inactive object.
 */
#include "online/online_invitation_builder.h"

#include <string>

#include "app/app_language.h"
#include "app/scenes/home_parts.h"
#include "app/ui_manageer.h"
#include "engine/ui/canvas.h"
#include "online/online_grid_ui_script.h"
#include "online/online_invitation_rejection.h"
#include "online/online_ui_layout_manager.h"
#include "online/round_invitation_script.h"
#include "online/online_level_pop_up.h"
#include "online/play_online_again.h"

namespace quabon {

namespace {

using namespace home;

// Side of the square picture. The portrait is 24 smaller, so 230 gives 206 and leaves a rim of 12
// on each side for the ring.
constexpr float kPicture = 230;
// Has to stay above the sorting order of the result popup's canvas, or the results would cover the
// invitation.
constexpr int kOverResults = 19;

// The invitation's panel: the inviter's round picture and name, the message, the level colour and
// the two buttons.
void FillInvitationPanel(RoundInvitationScript& invitation, Transform* panel) {
    auto holder = Rect(panel, "Picture", {0, 240}, {kPicture, kPicture});
    invitation.Hemlet = AddImage(*Rect(holder->transform(), "Hemlet", {0, 0}, {kPicture, kPicture}), "Avatar");
    auto mask = Rect(holder->transform(), "Mask", {0, 0}, {kPicture, kPicture});
    invitation.Mask = AddImage(*mask, "Ring", false, kLabelGold);
    invitation.OpponentImg = AddImage(*Rect(mask->transform(), "OpponentImg", {0, 0}, {kPicture - 24, kPicture - 24}), "playerImg");
    // The portrait is a child of the mask, so this hides ring and portrait together, while the
    // helmet, a sibling of the mask, stays visible as the starting picture.
    mask->SetActive(false);
    // The name and the level line get no text key here and are kept on the script, because their
    // content depends on the invitation; the message between them is fixed and needs no field.
    invitation.OpponentName = Label(panel, "OpponentName", {0, 50}, {1300, 130}, 90, kLabelGold);
    SetLocalizedText(Label(panel, "Message", {0, -75}, {1300, 120}, 65, kSoftWhite), "InvitationMsg");
    invitation.LevelTypeMsg = Label(panel, "LevelTypeMsg", {0, -185}, {1300, 110}, 65, kSoftWhite);
    // The two buttons mirror each other: centred at 330 and -330 with a width of 560, they leave a
    // gap of 100 in the middle.
    invitation.GoBtn = AddButton(panel, "GoBtn", "GreenBtn", {330, -440}, {560, 200});
    SetLocalizedText(AddText(invitation.GoBtn->transform(), "Text", 75), "InvitationGo");
    invitation.NotNow = AddButton(panel, "NotNow", "RedBtn", {-330, -440}, {560, 200});
    SetLocalizedText(AddText(invitation.NotNow->transform(), "Text", 75), "InvitationNo");
}

}  // namespace

Ref<RoundInvitationScript> BuildInvitationPopup(Transform* popups, UI_Manageer& menu) {
    auto popup = MakePopup(popups, "InvitationPopup", {1500, 1300});
    SetLocalizedText(popup.title, "InvitationTitle");
    auto invitation = popup.root->AddComponent<RoundInvitationScript>();
    invitation->Type = InvitationType::Main;
    invitation->popup = popup.panel;
    // Zero in x and y hides the panel without deactivating it, ready to be scaled up.
    popup.panel->transform()->SetLocalScale({0, 0, 1});
    FillInvitationPanel(*invitation, popup.panel->transform());
    invitation->Manager = Ref<UI_Manageer>(&menu);
    return invitation;
}

Ref<OnlineInvitationRejection> BuildRejectionPopup(Transform* popups, UI_Manageer& menu) {
    auto popup = MakePopup(popups, "FriendDidNotComePopup", {1400, 900});
    SetLocalizedText(popup.title, "InvitationTitle");
    SetLocalizedText(Label(popup.panel->transform(), "Message", {0, 40}, {1200, 300}, 75, kSoftWhite), "RejectMsg");
    auto rejection = popup.root->AddComponent<OnlineInvitationRejection>();
    rejection->Popup = popup.panel;
    // ShowPopup scales this same panel to 1, so it has to start at zero to be seen growing.
    popup.panel->transform()->SetLocalScale({0, 0, 1});
    rejection->BackBtn = AddButton(popup.panel->transform(), "BackBtn", "Button", {0, -300}, {600, 200});
    SetLocalizedText(AddText(rejection->BackBtn->transform(), "Text", 75), "Back");
    rejection->Manager = Ref<UI_Manageer>(&menu);
    return rejection;
}

// Links both ways: the invitation receives the results popup and the board's PlayAgain, and the
// board and the screen receive the invitation.
Ref<RoundInvitationScript> BuildRematchInvitation(Transform* canvas, OnlineGridUIScript& board,
                                                  OnlineUILayoutManager& screen, OnlineLevelPopUp& results) {
    // The board grows the popup's first child: the panel comes first, the dark layer is the root's.
    auto root = Stretched(canvas, "Invitation");
    // Over the result popup, which has its own canvas.
    root->AddComponent<ui::Canvas>()->SetOverrideSorting(true);
    root->GetComponent<ui::Canvas>()->SetSortingOrder(kOverResults);
    AddImage(*root, "DarkLayer", true);
    auto panel = GrowingPanel(root->transform(), "Panel", {1500, 1300});
    // The title hangs under the panel and so scales with it, while the dark layer on the root
    // keeps covering the full area.
    SetLocalizedText(AddText(Rect(panel->transform(), "Title", {0, 490}, {1400, 200})->transform(), "TitleText", 110),
                     "InvitationTitle");
    auto invitation = root->AddComponent<RoundInvitationScript>();
    invitation->Type = InvitationType::InGame;
    invitation->popup = panel;
    FillInvitationPanel(*invitation, panel->transform());
    invitation->popupScript = Ref<OnlineLevelPopUp>(&results);
    invitation->PlayAgain = board.PlayAgain;
    // The whole object starts inactive, dark layer included, so nothing lies over the results
    // until it is activated.
    root->SetActive(false);
    board.Invitation = invitation;
    screen.GameInvitation = root;
    return invitation;
}

}  // namespace quabon
