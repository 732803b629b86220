#include "online/round_invitation_script.h"

#include <algorithm>
#include <vector>

#include "app/app_language.h"
#include "app/audio_manager_script.h"
#include "app/game_manager_script.h"
#include "app/ui_manageer.h"
#include "engine/ui/input.h"
#include "online/online_ui_script.h"
#include "online/photon_lobby.h"
#include "online/photon_room.h"
#include "online/online_level_pop_up.h"
#include "online/play_online_again.h"
#include "social/firebase_script.h"

namespace quabon {

namespace {

// The pieces of an invitation entry split at "-", empty pieces dropped.
std::vector<std::string> EntryPieces(const std::string& entry) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (start <= entry.size()) {
        std::size_t end = std::min(entry.find('-', start), entry.size());
        if (end > start) pieces.push_back(entry.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

bool IsLevelColour(const std::string& colour) { return colour == "blue" || colour == "purple"; }

bool Shown(const engine::Ref<engine::GameObject>& object) { return object && object->activeInHierarchy(); }

}  // namespace

void RoundInvitationScript::Awake() {
    if (GoBtn) GoBtn->onClick().AddListener(this, &RoundInvitationScript::GoOnClick);
    if (NotNow) NotNow->onClick().AddListener(this, &RoundInvitationScript::NotNowOnClick);
}

void RoundInvitationScript::OnEnable() {
    TimeOut = false;
    answered_ = false;
    showing_ = false;
    timer = GameManagerScript::Instance ? GameManagerScript::Instance->WaitingOpponentTimeOut : 10;
}

void RoundInvitationScript::Update() {
    timer -= engine::Time::deltaTime();
    if (timer <= 0 && !TimeOut) {
        TimeOut = true;
        TimeOutHandler();
    }
    if (ui::Input::GetKeyUp(ui::KeyCode::Escape)) NotNowOnClick();
}

void RoundInvitationScript::Show(const std::string& ID) {
    if (Type == InvitationType::Main) ShowMain(ID);
    else ShowInGame();
}

void RoundInvitationScript::ShowMain(const std::string& entry) {
    auto pieces = EntryPieces(entry);
    // Only a whole entry opens: the inviter's id, name and a level colour. Anything else (a name
    // that split the entry, a piece missing) shows nothing and is let go at once; an invitation
    // already open stays as it is.
    if (pieces.size() != 3 || !IsLevelColour(pieces[2])) {
        engine::Log::info("an invitation entry that does not read as id, name and colour was dropped");
        if (showing_ && !answered_) return;
        FriendIDInMain = entry;
        answered_ = true;
        ForgetInvitation();
        gameObject()->SetActive(false);
        return;
    }
    FriendIDInMain = entry;
    showing_ = true;
    if (FirebaseScript::Instance) FirebaseScript::Instance->GetUserImage(pieces[0], pieces[0], OpponentImg, Mask, Hemlet);
    friendId = pieces[0];
    if (OpponentName) OpponentName->SetText(PlainShaping(pieces[1]));
    type = pieces[2];
    ShowLevelType();
    if (auto* game = GameManagerScript::Instance.get()) game->onlineLevelType = type;
    if (popup) engine::Tweens::Scale(popup->transform(), 1, kScaleSeconds).SetTarget(this);
}

void RoundInvitationScript::ShowInGame() {
    auto* game = GameManagerScript::Instance.get();
    if (!game) return;
    if (OpponentName) OpponentName->SetText(PlainShaping(game->OpponentName));
    const std::string name = "Runtime/RematchInviter";
    if (!game->OpponentSprite.empty() && OpponentImg && RegisterPictureSprite(name, game->OpponentSprite)) {
        OpponentImg->SetSprite(ui::Sprite(name));
        OpponentImg->gameObject()->SetActive(true);
        if (Mask) Mask->gameObject()->SetActive(true);
        if (Hemlet) Hemlet->gameObject()->SetActive(false);
    }
    type = game->onlineLevelType;
    ShowLevelType();
}

void RoundInvitationScript::ShowLevelType() {
    if (LevelTypeMsg) LevelTypeMsg->SetText(type + " " + LocalizedText("InvitationMode"));
}

void RoundInvitationScript::GoOnClick() {
    if (auto* game = GameManagerScript::Instance.get()) {
        game->IsFriend = true;
        game->Sender = false;
    }
    if (IsLevelColour(type)) Play();
}

void RoundInvitationScript::Play() {
    if (answered_) return;
    if (Type == InvitationType::InGame) {
        if (!PhotonRoom::Instance || PhotonRoom::Instance->GetPlayersInCurrentRoom() < 2) {
            // The inviter has left: the popup stays until Not now or the time-out.
            if (AudioManagerScript::Instance) AudioManagerScript::Instance->PlayInGameEffects("Wrong");
            return;
        }
        answered_ = true;
        if (PlayAgain) {
            PlayAgain->gameObject()->SetActive(true);
            PlayAgain->ShowInvitationHandler();
        }
        PhotonRoom::Instance->LoadRematchLevel();
        Close(nullptr);
        return;
    }
    if (friendId.empty()) return;
    answered_ = true;
    // The invited player plays the invitation's colour: the matching screen takes the match's
    // colour and word length from the page's level type, which no stake check of this player set.
    if (Manager && Manager->OnlineMain)
        Manager->OnlineMain->LevelType = type == "purple" ? ChooseDifficultyScript::OnlineLevelType::Seven
                                                          : ChooseDifficultyScript::OnlineLevelType::Five;
    if (PhotonLobby::Instance) PhotonLobby::Instance->FriendAccept(friendId);
    engine::Ref<UI_Manageer> manager = Manager;
    Close([manager] {
        if (manager) manager->GoToWaitingFriend();
    });
}

void RoundInvitationScript::NotNowOnClick() {
    // The inviter hears one answer: a second press, the back key or a late time-out add nothing.
    if (answered_) return;
    answered_ = true;
    if (Type == InvitationType::InGame) {
        if (PhotonRoom::Instance) PhotonRoom::Instance->RejectRematch();
        ReturnToResultPage();
    } else {
        ForgetInvitation();
        if (FirebaseScript::Instance) FirebaseScript::Instance->RejectFriendRequest(friendId);
    }
    Close(nullptr);
}

void RoundInvitationScript::TimeOutHandler() {
    if (answered_) return;
    answered_ = true;
    // No answer goes to the inviter: its own wait in the friend room runs out too.
    if (Type == InvitationType::InGame) ReturnToResultPage();
    else ForgetInvitation();
    Close([] {
        if (PhotonLobby::Instance) PhotonLobby::Instance->CancelOnLineGame();
    });
}

void RoundInvitationScript::ForgetInvitation() {
    if (auto* game = GameManagerScript::Instance.get()) {
        game->ReceivedInvitation = "";
        game->SaveDataLocally();
    }
    if (Manager && !Shown(TokensSelector)) Manager->BarStatus(true);
}

void RoundInvitationScript::ReturnToResultPage() {
    if (!popupScript) return;
    popupScript->gameObject()->SetActive(true);
    popupScript->ReturnToPopupFromFriendRecetion();
}

void RoundInvitationScript::Close(std::function<void()> then) {
    engine::Ref<RoundInvitationScript> self(this);
    auto done = [self, then = std::move(then)] {
        if (then) then();
        if (self) self->gameObject()->SetActive(false);
    };
    if (!popup) return done();
    engine::Tweens::Scale(popup->transform(), 0, kScaleSeconds).SetTarget(this).OnComplete(done);
}

}  // namespace quabon
