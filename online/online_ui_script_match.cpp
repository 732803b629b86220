// The stake: checked when the card goes in, taken when the match is agreed; the card's flight, the
// search and the matching screen.
#include "engine/core.h"
#include "online/online_ui_script.h"

#include <cmath>

#include "app/audio_manager_script.h"
#include "app/game_manager_script.h"
#include "app/app_language.h"
#include "app/ui_manageer_parts.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_tweens.h"
#include "online/online_levels_manager.h"
#include "online/photon_lobby.h"
#include "social/analytic_events.h"

namespace quabon {

namespace {

using namespace menu_parts;

// Carries an online match from the stake to the loaded level. CheckAvailability stores the word
// length and TakeStake notes in Payment how it will be paid; AnimateToken then flies the card, and
// its completion calls PlayHandler, which starts a random search or opens the friend picker.
// SpendCardOrMoneyToPlay is a separate step that takes what Payment names, and ShowMatchingScreen
// plays the versus animation before a networked or computer match is loaded. Payment, LevelType
// and the game manager's IsFriend flag link these steps, so each must be set before the step that
// reads it.
constexpr float kHopSeconds = 0.25f;
constexpr float kFlightSeconds = 0.5f;
constexpr float kSlideSeconds = 1;
constexpr float kLogoSeconds = 0.5f;
constexpr float kPanelSeconds = 0.25f;
const char* const kFlightId = "OnlineCardFlight";

GameManagerScript* Game() { return GameManagerScript::Instance.get(); }
// Level types with the values 0 and 1 use the blue card, those from 2 up the purple one.
// Reordering the enum would change the colour and the price of a level.
bool IsBlue(OnlineUIScript::OnlineLevelType type) { return static_cast<int>(type) < 2; }

}  // namespace

// Drops the colour of the stake and keeps its kind: both free values are a card, both paid values
// are coins. ShowMatchingScreen relies on the empty result to skip the analytics event.
std::string OnlineUIScript::GetPaymentType() const {
    switch (Payment) {
        case OnlineCardsPayment::FreeBlue:
        case OnlineCardsPayment::FreePurple: return "Card";
        case OnlineCardsPayment::PaidBlue:
        case OnlineCardsPayment::PaidPurplue: return "Gems";
        case OnlineCardsPayment::Undefined: break;
    }
    return "";
}

void OnlineUIScript::CheckAvailability(OnlineLevelType level) {
    // Stored before TakeStake runs, because a refusal reads it back from there and
    // ShowMatchingScreen later derives the colour and the word length from it.
    LevelType = level;
    if (IsBlue(level)) TakeStake(true, OnlineCardsPayment::FreeBlue, OnlineCardsPayment::PaidBlue);
    else TakeStake(false, OnlineCardsPayment::FreePurple, OnlineCardsPayment::PaidPurplue);
}

// Records the stake (a card before coins); nothing is taken until the match is agreed.
void OnlineUIScript::TakeStake(bool blue, OnlineCardsPayment card, OnlineCardsPayment coins) {
    GameManagerScript* game = Game();
    if (!game) return;
    // A card dropped on the slot is already shown in flight; the insert button starts it hidden.
    const bool isDrag = SpentToken && SpentToken->gameObject()->activeSelf();
    const int held = blue ? game->blueToken : game->purpleToken;
    const int price = blue ? GameManagerScript::bluePrice : GameManagerScript::purplePrice;
    if (held > 0) {
        Payment = card;
        game->onlineLevelType = blue ? "blue" : "purple";
        if (AudioManagerScript::Instance) AudioManagerScript::Instance->PlayOnlineEffects("woosh");
    } else if (game->coinsCount >= price) {
        Payment = coins;
        game->onlineLevelType = blue ? "blue" : "purple";
        game->RefreshCoinsTexts();
    } else {
        return Refusal(LevelType);
    }
    AnimateToken(blue, false, isDrag);
}

// Reached when there is neither a card of the colour nor enough coins. AnimateToken is not called,
// so no flight and no search follow.
void OnlineUIScript::Refusal(OnlineLevelType level) {
    if (Token) Token->SetRaycastTarget(!IsBlue(level));
    if (AudioManagerScript::Instance) AudioManagerScript::Instance->PlayInGameEffects("Wrong");
    if (Game()) Game()->onlineLevelType.clear();
}

void OnlineUIScript::AnimateToken(bool blue, bool Tutorial, bool isDrag) {
    if (!SpentToken) return;
    // One card in flight at a time: a second press restarts it, so only one search starts.
    engine::Tweens::KillById(kFlightId);
    SpentToken->SetSprite(blue ? BlueToken : PurpleToken);
    if (isDrag && Token) {
        // The slot's own card starts at half size and about half opacity (128 of 255), and the two
        // inserted tweens below bring it back to full while the dragged card flies in.
        Token->transform()->SetLocalScale({0.5f, 0.5f, 1});
        Token->SetColor(engine::Color::FromBytes(255, 255, 255, 128));
    } else {
        SpentToken->gameObject()->SetActive(true);
    }
    engine::Transform* card = SpentToken->transform();
    const engine::Vector3 from = card->position();
    // Without a destination object the card simply returns to the place it started from, and the
    // sequence still completes and starts the search.
    const engine::Vector3 slot = TokenDestination ? TokenDestination->transform()->position() : from;
    ui::Image* flying = SpentToken.get();
    auto sequence = engine::Tweens::Sequence().SetTarget(this).SetId(kFlightId);
    sequence.Append(engine::Tweens::Move(card, {from.x + 1, from.y + 0.4f, from.z}, kHopSeconds));
    sequence.Append(engine::Tweens::Move(card, slot, kHopSeconds));
    // The turn about the vertical axis shows as the card narrowing to its edge.
    sequence.Join(engine::Tweens::FloatFromTo(flying, 0, 1, kFlightSeconds, [card](float t) {
        constexpr float kPi = 3.14159265f;
        // Shrinks evenly from 1 to 0.6 while the cosine narrows the width alone. Halfway, at t =
        // 0.5, the scale is 0.8 and the width 0.8 * 0.707, about 0.57; at t = 1 the height is 0.6
        // and the width practically 0.
        const float scale = 1 + (0.6f - 1) * t;
        card->SetLocalScale({scale * std::cos(t * kPi / 2), scale, 1});
    }));
    sequence.Join(ui::UITweens::Fade(flying, 0.5f, kFlightSeconds));
    if (Token) {
        sequence.Insert(0, engine::Tweens::Scale(Token->transform(), 1, kFlightSeconds));
        sequence.Insert(0, ui::UITweens::Fade(Token.get(), 1, kFlightSeconds));
    }
    engine::Ref<OnlineUIScript> self(this);
    sequence.OnComplete([self, Tutorial] {
        if (!self) return;
        self->PutTokenBack();
        // The tutorial shows the same flight but must not start a real search. TakeStake passes
        // false here, so a real stake goes on to PlayHandler.
        if (!Tutorial) self->PlayHandler();
    });
    // Stopped half-way (the tutorial moves on): the card goes back, no search starts.
    sequence.OnKill([self] {
        if (self) self->PutTokenBack();
    });
}

// Writes fixed resting values instead of undoing the flight step by step, so it works from any
// point of the animation and a second call changes nothing more. The resting place is the position
// of Token.
void OnlineUIScript::PutTokenBack() {
    if (!SpentToken) return;
    engine::Transform* card = SpentToken->transform();
    SpentToken->gameObject()->SetActive(false);
    if (Token) card->SetLocalPosition(Token->transform()->localPosition());
    card->SetLocalScale({1, 1, 1});
    card->SetLocalRotationZ(0);
    SpentToken->SetColor(engine::Color::white());
}

void OnlineUIScript::PlayHandler() {
    Friends.clear();
    GameManagerScript* game = Game();
    if (game && !game->IsFriend) {
        if (PhotonLobby::Instance) PhotonLobby::Instance->PlayWithRandom();
        if (AudioManagerScript::Instance) AudioManagerScript::Instance->PlayOnlineBG("player_waiting");
        SetShown(CompetitiveMainPanel, false);
        SetShown(CompetitiveVSRandom, true);
    } else if (game) {
        // The saved semicolon list is turned into ids first, and the picker opens only if at least
        // one is left. The main panel stays up behind it, as no search is running yet.
        Friends = FriendIds(game->PlayerFriends);
        if (!Friends.empty() && FriendsToPickList) {
            FriendsToPickList->SetActive(true);
            if (auto* panel = FirstChild(FriendsToPickList)) engine::Tweens::Scale(panel, 1, kPanelSeconds).SetTarget(this);
        }
        SetShown(CompetitiveMainPanel, true);
        SetShown(CompetitiveVSRandom, false);
    }
    SetShown(TokensTopBar, false);
}

// Only a match this player entered by a stake of its own pays here: a random or computer match,
// whoever sent or accepted an invitation before it; a match between friends takes no stake. A count
// that no longer covers the stake gives nothing.
void OnlineUIScript::SpendCardOrMoneyToPlay() {
    // Payment is not cleared here, so each call takes the stake again while it stays set; call
    // this once per agreed match.
    GameManagerScript* game = Game();
    if (!game || Payment == OnlineCardsPayment::Undefined) return;
    if (game->IsFriend) return;
    // Takes the counter by reference, so cards and coins share one check and neither can go below
    // zero: with 0 cards and an amount of 1 the count stays 0.
    auto take = [](int& count, int amount) {
        if (count >= amount) count -= amount;
    };
    switch (Payment) {
        case OnlineCardsPayment::FreeBlue: take(game->blueToken, 1); break;
        case OnlineCardsPayment::PaidBlue: take(game->coinsCount, GameManagerScript::bluePrice); break;
        case OnlineCardsPayment::FreePurple: take(game->purpleToken, 1); break;
        case OnlineCardsPayment::PaidPurplue: take(game->coinsCount, GameManagerScript::purplePrice); break;
        case OnlineCardsPayment::Undefined: break;
    }
}

void OnlineUIScript::ShowSide(const engine::Ref<ui::Image>& image, const engine::Ref<engine::GameObject>& frame,
                              const engine::Ref<engine::GameObject>& helmet) {
    // The sprite itself decides between picture frame and helmet, so both images must have been
    // filled before this is called.
    const bool picture = image && !image->sprite().empty();
    SetShown(helmet, !picture);
    SetShown(frame, picture);
}

void OnlineUIScript::ShowMatchingScreen(bool isOpponent) {
    GameManagerScript* game = Game();
    if (!game) return;
    if (PlayerName) PlayerName->SetText(game->PlayerName.empty() ? "Me" : PlainShaping(game->PlayerName));
    if (isOpponent) {
        if (opponentName) opponentName->SetText(PlainShaping(game->OpponentName));
        const std::string sprite = "Runtime/MatchingOpponent";
        if (!game->OpponentSprite.empty() && opponentImg && RegisterPictureSprite(sprite, game->OpponentSprite)) {
            opponentImg->SetSprite(ui::Sprite(sprite));
            opponentImg->gameObject()->SetActive(true);
        }
    } else {
        // The invented name is stored in the game manager as well as shown, so later readers of
        // OpponentName get the same name as this screen.
        game->OpponentName = game->GetRandomName();
        if (opponentName) opponentName->SetText(game->OpponentName);
        if (opponentImg) opponentImg->SetSprite(game->AISprite);
    }
    if (playerImg) {
        game->PlayerImageIsLoaded(playerImg.get());
        playerImg->gameObject()->SetActive(true);
    }
    ShowSide(playerImg, playerImgParent, playerHemlet);
    ShowSide(opponentImg, opponentImgParent, opponentHemlet);
    const bool blue = IsBlue(LevelType);
    // Set again from LevelType because a match entered through an invitation has not passed
    // TakeStake, and a refusal may have cleared the earlier value.
    game->onlineLevelType = blue ? "blue" : "purple";
    // The enum value counts up from five letters: value 0 gives 5 and value 2 gives 7.
    // LoadComputerMatch draws its level with this number.
    game->OnlineLevelWheel = 5 + static_cast<int>(LevelType);

    SetShown(MatchingPlayersScreen, true);
    auto sequence = engine::Tweens::Sequence().SetTarget(this);
    if (playerInMatchScreen)
        sequence.Append(engine::Tweens::LocalMoveX(playerInMatchScreen->transform(), -500, kSlideSeconds));
    if (opponentInMatchScreen)
        sequence.Join(engine::Tweens::LocalMoveX(opponentInMatchScreen->transform(), 500, kSlideSeconds));
    else sequence.AppendInterval(kSlideSeconds);
    // Appended, so the logo fades in only after the players have slid into place, while the sound
    // below is placed at half a second, in the middle of the one-second slide.
    if (vsLogo) sequence.Append(ui::UITweens::Fade(vsLogo.get(), 1, kLogoSeconds));
    sequence.InsertCallback(0.5f, [] {
        if (AudioManagerScript::Instance) AudioManagerScript::Instance->PlayOnlineEffects("vs");
    });
    engine::Ref<OnlineUIScript> self(this);
    sequence.OnComplete([self, isOpponent] {
        // About a second and a half may have passed since the screen opened, so both the page and
        // the game manager are looked up again before anything is logged or loaded.
        if (!self || !Game()) return;
        GameManagerScript& game = *Game();
        // A match entered without a stake check (an accepted invitation) reports nothing.
        if (!self->GetPaymentType().empty()) {
            const MatchPayment payment = self->GetPaymentType() == "Card" ? MatchPayment::Card : MatchPayment::Gems;
            (game.IsFriend ? analytic_events::PlayVsFriend(payment) : analytic_events::PlayVsRandom(payment)).Log();
        }
        game.IsOpponent = isOpponent;
        if (isOpponent) {
            if (PhotonLobby::Instance) PhotonLobby::Instance->LoadOnlineScene();
        } else {
            self->LoadComputerMatch();
        }
    });
}

// Needs OnlineLevelWheel, which ShowMatchingScreen sets before its animation starts. If no level
// can be drawn for that length, nothing is loaded.
void OnlineUIScript::LoadComputerMatch() {
    GameManagerScript* game = Game();
    if (!game || !OnlineLevelsManager::Instance) return;
    const auto* level = OnlineLevelsManager::Instance->DrawLevelWithWheel(game->OnlineLevelWheel);
    if (level) game->LoadOnlineLevel(level->GridLength, level->GridWidth, level->LevelCharacters, level->GridWords);
}

}  // namespace quabon
