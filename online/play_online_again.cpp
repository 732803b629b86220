/*
 * Carries the player from a finished match into the next one. ShowRandom starts a search and
 * ShowFriend sends an invitation; the answers come back through two PhotonRoom events to
 * ShowMatchingScreen, directly or by way of GetMatchLevelData. The VS animation ends in
 * StartNextMatch, which builds a level in place or, against a random opponent, loads the match
 * scene, and then spends a card. Once matching_ or leaving_ is set, no VS screen can start until
 * the next OnEnable clears them.
 */
#include "online/play_online_again.h"

#include "app/audio_manager_script.h"
#include "app/game_manager_script.h"
#include "app/level_manager_script.h"
#include "app/ui_loading.h"
#include "engine/game_time.h"
#include "engine/log.h"
#include "engine/math/random.h"
#include "engine/ui/input.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/screen.h"
#include "engine/ui/ui_tweens.h"
#include "online/online_level_pop_up.h"
#include "online/online_levels_manager.h"
#include "online/opponent_picture.h"
#include "online/photon_lobby.h"
#include "online/photon_room.h"

namespace quabon {

namespace {

using engine::Ref;
using engine::Tweens;

GameManagerScript* Game() { return GameManagerScript::Instance.get(); }

void Show(const Ref<engine::GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}

template <typename C>
void Show(const Ref<C>& component, bool shown) {
    if (component) component->gameObject()->SetActive(shown);
}

bool Shown(const Ref<engine::GameObject>& go) { return go && go->activeSelf(); }

// A side of the VS screen: its helmet without a picture, its frame with one.
void ShowFace(const Ref<ui::Image>& img, const Ref<ui::Image>& frame, const Ref<ui::Image>& helmet) {
    const bool picture = img && !img->sprite().empty();
    Show(helmet, !picture);
    Show(frame, picture);
}

void DestroyChildren(engine::Transform* parent) {
    if (!parent) return;
    // Counted down from the last child, so a removal never shifts one still to be visited.
    for (int i = parent->childCount() - 1; i >= 0; --i) engine::Destroy(parent->GetChild(i)->gameObject());
}

}  // namespace

float PlayOnlineAgain::BackdropScale(float width, float height) {
    const float r = height / width;
    // The larger ratio is divided by the smaller, so the factor is at least 1: a screen 1.5 times
    // as tall for its width as the design, or 1.5 times as wide for its height, gives 1.5. Height
    // and width must be above zero.
    return r > kDesignRatio ? r / kDesignRatio : kDesignRatio / r;
}

void PlayOnlineAgain::Awake() {
    const float scale = BackdropScale(ui::Screen::width(), ui::Screen::height());
    for (const auto* backdrop : {&bgImg, &MatchPlayersBG})
        if (*backdrop) (*backdrop)->transform()->SetLocalScale({scale, scale, scale});
    Ref<PlayOnlineAgain> self(this);
    // The click can come after this object is gone, so the handler goes through a Ref that is
    // checked at that moment.
    auto wire = [self](const Ref<ui::Button>& button, void (PlayOnlineAgain::*handler)()) {
        if (button)
            button->onClick().AddListener([self, handler] {
                if (self) ((*self).*handler)();
            });
    };
    wire(BackFromReject, &PlayOnlineAgain::GoBackToFinishGamePopUp);
    wire(BackFromRandom, &PlayOnlineAgain::CancelPlayingVsRandom);
    wire(BackFromFriend, &PlayOnlineAgain::CancelPlayingVsFriend);
    // Kept before a tween moves the two sides, so ShowMatchingScreen can start each slide from the
    // same places.
    if (playerInMatchScreen) playerInMatchScreenPos = playerInMatchScreen->position();
    if (opponentInMatchScreen) opponentInMatchScreenPos = opponentInMatchScreen->position();
}

void PlayOnlineAgain::OnEnable() {
    // Removing first keeps one handler per event even if a previous subscription is still there.
    Unsubscribe();
    PhotonRoom::OnMatchingPlayers.Add(this, &PlayOnlineAgain::ShowMatchingScreen);
    PhotonRoom::OnRematching.Add(this, &PlayOnlineAgain::GetMatchLevelData);
    responseTime = kAnswerSeconds;
    StartResponse = false;
    matching_ = leaving_ = false;
}

void PlayOnlineAgain::Unsubscribe() {
    PhotonRoom::OnMatchingPlayers.Remove(this, &PlayOnlineAgain::ShowMatchingScreen);
    PhotonRoom::OnRematching.Remove(this, &PlayOnlineAgain::GetMatchLevelData);
}

void PlayOnlineAgain::OnDisable() { Unsubscribe(); }
void PlayOnlineAgain::OnDestroy() { Unsubscribe(); }

void PlayOnlineAgain::Update() {
    // One press acts on one panel, in this order: while the friend panel is still shown under a
    // refusal, Escape leaves at once and skips the shrinking of the refusal.
    if (ui::Input::GetKeyUp(ui::KeyCode::Escape)) {
        if (Shown(PlayVSRandomPanel)) CancelPlayingVsRandom();
        else if (Shown(PlayVSFriendPanel)) CancelPlayingVsFriend();
        else if (Shown(RejectPlayer)) GoBackToFinishGamePopUp();
    }
    if (!StartResponse) return;
    responseTime -= engine::Time::deltaTime();
    if (responseTime <= 0) {
        StartResponse = false;
        ShowRejectInvitation();
    }
}

void PlayOnlineAgain::ShowRandom() {
    Show(bgImg, true);
    Show(PlayVSRandomPanel, true);
    if (PhotonLobby::Instance) PhotonLobby::Instance->PlayWithRandom();
}

void PlayOnlineAgain::ShowFriend() {
    Show(bgImg, true);
    Show(PlayVSFriendPanel, true);
    if (PhotonRoom::Instance && PhotonRoom::Instance->GetPlayersInCurrentRoom() > 1) {
        PhotonRoom::Instance->SendGameInvitation();
        responseTime = kAnswerSeconds;
        StartResponse = true;
        return;
    }
    Ref<PlayOnlineAgain> self(this);
    // With nobody to ask, the panel still stays up for kFriendGoneSeconds before the refusal is
    // shown.
    Tweens::Sequence().SetTarget(this).AppendInterval(kFriendGoneSeconds).AppendCallback([self] {
        if (self) self->ShowRejectInvitation();
    });
}

void PlayOnlineAgain::ShowRejectInvitation() {
    // Once the VS screen runs, a late refusal or the end of the window changes nothing.
    if (matching_ || !RejectPlayer) return;
    // A refusal can come before the window ends; stopping the clock keeps Update from showing it
    // again.
    StartResponse = false;
    RejectPlayer->SetActive(true);
    if (RejectPlayer->transform()->childCount() > 0)
        Tweens::Scale(RejectPlayer->transform()->GetChild(0), 1, 0.2f).SetTarget(this);
}

void PlayOnlineAgain::GoBackToFinishGamePopUp() {
    if (!RejectPlayer) return CancelPlayingVsFriend();
    Ref<PlayOnlineAgain> self(this);
    auto sequence = Tweens::Sequence().SetTarget(this);
    if (RejectPlayer->transform()->childCount() > 0)
        sequence.Append(Tweens::Scale(RejectPlayer->transform()->GetChild(0), 0, 0.2f));
    sequence.AppendCallback([self] {
        if (!self) return;
        Show(self->RejectPlayer, false);
        self->CancelPlayingVsFriend();
    });
}

void PlayOnlineAgain::CancelPlayingVsRandom() { Leave(); }
void PlayOnlineAgain::CancelPlayingVsFriend() { Leave(); }

void PlayOnlineAgain::Leave() {
    if (auto audio = AudioManagerScript::Instance) audio->PlayClick();
    // The click sounds on each press, but the room is left and the scene load started only once.
    if (leaving_) return;
    leaving_ = true;
    StartResponse = false;
    if (PhotonLobby::Instance) PhotonLobby::Instance->CancelOnLineGame();
    if (GameManagerScript* gm = Game()) gm->StartRoutine(gm->LoadScene("MainScene"));
}

void PlayOnlineAgain::ShowInvitationHandler() { Show(PopupScript, false); }

void PlayOnlineAgain::GetMatchLevelData(int length, int width, std::string chars, std::string words, int bg) {
    if (leaving_) return;
    // Held until the VS animation is over, when StartNextMatch builds the friend's level from
    // them.
    Length = length;
    Width = width;
    Chars = std::move(chars);
    Words = std::move(words);
    bgIndex = bg;
    // A late acceptance still starts the rematch, which the friend's side builds too.
    Show(RejectPlayer, false);
    ShowMatchingScreen(true);
}

void PlayOnlineAgain::ShowMatchingScreen(bool isOpponent) {
    GameManagerScript* gm = Game();
    if (!gm || matching_ || leaving_) return;
    matching_ = true;
    StartResponse = false;
    if (PlayerName) PlayerName->SetText(gm->PlayerName.empty() ? "Me" : gm->PlayerName);
    if (isOpponent) {
        if (opponentName) opponentName->SetText(gm->OpponentName);
        // No picture from this opponent: the last opponent's must not stay.
        if (opponentImg) opponentImg->SetSprite(ui::Sprite{});
        // The result is not needed: if there is no usable picture the sprite stays empty, and
        // ShowFace below shows the helmet.
        ShowOpponentPicture(opponentImg.get());
    } else {
        gm->OpponentName = gm->GetRandomName();
        if (opponentName) opponentName->SetText(gm->OpponentName);
        if (opponentImg) {
            opponentImg->SetSprite(gm->AISprite);
            Show(opponentImg, true);
        }
    }
    if (playerImg && gm->PlayerImageIsLoaded(playerImg.get())) Show(playerImg, true);
    // Runs after both sprites are settled, since it reads them to choose between frame and helmet.
    ShowFace(playerImg, playerImgParent, playerHemlet);
    ShowFace(opponentImg, opponentImgParent, opponentHemlet);
    if (playerInMatchScreen) playerInMatchScreen->SetPosition(playerInMatchScreenPos);
    if (opponentInMatchScreen) opponentInMatchScreen->SetPosition(opponentInMatchScreenPos);
    Show(MatchingPlayersScreen, true);

    Ref<PlayOnlineAgain> self(this);
    // With both sides present the slides take the first second and the logo fades in during its
    // first half, the sound comes at 0.5, and after one more second StartNextMatch runs, 2 seconds
    // in.
    auto sequence = Tweens::Sequence().SetTarget(this);
    if (playerInMatchScreen) sequence.Append(Tweens::LocalMoveX(playerInMatchScreen.get(), -500, 1));
    if (opponentInMatchScreen) sequence.Join(Tweens::LocalMoveX(opponentInMatchScreen.get(), 500, 1));
    if (vsLogo) sequence.Join(ui::UITweens::Fade(vsLogo.get(), 1, 0.5f));
    sequence.InsertCallback(0.5f, [] {
        if (auto audio = AudioManagerScript::Instance) audio->PlayOnlineEffects("vs");
    });
    sequence.AppendInterval(1);
    sequence.AppendCallback([self, isOpponent] {
        if (self) self->StartNextMatch(isOpponent);
    });
}

void PlayOnlineAgain::StartNextMatch(bool isOpponent) {
    GameManagerScript* gm = Game();
    if (!gm) return;
    // The friend's level came with the rematch message, so it is built in this scene; a random
    // opponent's is agreed by PhotonRoom's hand-shake after the match scene loads.
    if (isOpponent && gm->IsFriend) {
        InitializeGridToPlayAgain(Length, Width, Chars, Words, bgIndex);
    } else if (isOpponent) {
        // Set before the load, because PhotonRoom::OnSceneLoaded starts no hand-shake without it.
        gm->IsOpponent = true;
        if (PhotonLobby::Instance) PhotonLobby::Instance->LoadOnlineScene();
    } else {
        gm->IsOpponent = false;
        const OnlineLevelController* level =
            OnlineLevelsManager::Instance ? OnlineLevelsManager::Instance->DrawLevelWithWheel(gm->OnlineLevelWheel) : nullptr;
        if (!level) {
            engine::Log::warning("PlayOnlineAgain: no online level has " + std::to_string(gm->OnlineLevelWheel) + " letters");
            // Returning here also skips SpendCard, so no card is paid for a match that does not
            // start.
            return;
        }
        const int bg = engine::Random::Range(0, GameManagerScript::OnlineBackgroundCount);
        InitializeGridToPlayAgain(level->GridLength, level->GridWidth, level->LevelCharacters, level->GridWords, bg);
    }
    SpendCard();
}

// The next match's card: the gate asked for one, but a second way in (an accepted rematch, a late
// answer) must never take the count below zero.
void PlayOnlineAgain::SpendCard() {
    GameManagerScript* gm = Game();
    if (!gm) return;
    // A reference, so the subtraction below reaches the game manager's own count; a type other
    // than "blue" spends a purple card.
    int& cards = gm->onlineLevelType == "blue" ? gm->blueToken : gm->purpleToken;
    if (cards <= 0) {
        engine::Log::warning("PlayOnlineAgain: no card of the match colour to spend");
        return;
    }
    // From 1 the count goes to 0 and is saved; at 0 the method has already returned, so nothing is
    // written.
    cards -= 1;
    gm->SaveDataLocally();
}

void PlayOnlineAgain::InitializeGridToPlayAgain(int length, int width, const std::string& chars, const std::string& words,
                                                int bg) {
    DestroyChildren(Container.get());
    DestroyChildren(LettersParent.get());
    StartRoutine(InitLevel(length, width, chars, words, bg));
}

// The texts are taken by value: the routine is suspended for two seconds in all, and references
// could by then point at strings that are gone.
engine::Routine PlayOnlineAgain::InitLevel(int length, int width, std::string chars, std::string words, int bg) {
    Show(MatchingPlayersScreen, false);
    Show(PlayVSRandomPanel, false);
    Show(PlayVSFriendPanel, false);
    Show(bgImg, false);
    if (playerInMatchScreen) playerInMatchScreen->SetLocalPosition({0, 0, 0});
    if (opponentInMatchScreen) opponentInMatchScreen->SetLocalPosition({0, 0, 0});
    // Made transparent again, so the next fade to 1 has something to show.
    if (vsLogo) vsLogo->SetColor({1, 1, 1, 0});
    GameManagerScript* gm = Game();
    if (gm) gm->OnlineBGChoosen = bg;
    UILoading* loader = gm && gm->Loader ? gm->Loader.get() : nullptr;
    if (loader) loader->PlayPlanets(true, 0.4f);
    co_await engine::WaitForSeconds{1};
    if (Container && !Container->gameObject()->GetComponent<ui::GridLayoutGroup>())
        Container->gameObject()->AddComponent<ui::GridLayoutGroup>();
    if (loader) loader->PlayPlanets(true, 0.9f);
    co_await engine::WaitForSeconds{1};
    if (LevelManagerScript::Instance) LevelManagerScript::Instance->LoadOnlineLevel(length, width, chars, words);
    if (loader) loader->PlayPlanets(false, 1);
    // Comes last: OnDisable unsubscribes this object, and the next OnEnable clears matching_ for
    // another match.
    gameObject()->SetActive(false);
}

}  // namespace quabon
