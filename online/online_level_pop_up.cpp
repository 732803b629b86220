/*
 * Runs the end of an online match on this player's screen: it accepts one result, shows the
 * matching page, pays for a win and offers the ways on. A result enters through LevelCompleted,
 * QuitLevel or ShowSuitablePopup, has to pass TakeResult, and reaches OnBackdropShown after the
 * fade, where the page is chosen and the payout made. Resault then remembers the page for hiding
 * it, for bringing it back and for the card check, while choice_taken_ stops a second way on from
 * the same page. Delayed steps run in tweens, and callbacks that touch the popup test a Ref to it
 * first.
 */
#include "online/online_level_pop_up.h"

#include <cmath>

#include "app/app_language.h"
#include "app/audio_manager_script.h"
#include "app/game_manager_script.h"
#include "career/localised_text.h"
#include "engine/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input.h"
#include "engine/ui/ui_tweens.h"
#include "online/not_enough_cards_script.h"
#include "online/online_grid_ui_script.h"
#include "online/online_ui_layout_manager.h"
#include "online/opponent_picture.h"
#include "online/photon_lobby.h"
#include "online/photon_room.h"
#include "online/play_online_again.h"
#include "rewards/xp_bar.h"
#include "social/analytic_events.h"

namespace quabon {

namespace {

using engine::Ref;
using engine::Tweens;

// Can be null, as can Audio below, so the callers in this file test the result before using it.
GameManagerScript* Game() { return GameManagerScript::Instance.get(); }
AudioManagerScript* Audio() { return AudioManagerScript::Instance.get(); }

// An empty reference is skipped, so optional scene parts need no test at the call. A Ref to a
// GameObject picks this overload over the template, which goes through a component's owner.
void Show(const Ref<engine::GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}

template <typename C>
void Show(const Ref<C>& component, bool shown) {
    if (component) component->gameObject()->SetActive(shown);
}

// The manager wired to the popup wins over the global one; both can be empty, so callers test the
// pointer.
OnlineUILayoutManager* ScreenOf(const Ref<OnlineUILayoutManager>& manager) {
    return manager ? manager.get() : OnlineUILayoutManager::Instance.get();
}

// The match is exact and case-sensitive: "Win" is a result, "win" is None. The lower-case words
// from GetResault therefore cannot be passed back in here.
OnlineLevelPopUp::LevelResault ResultOf(const std::string& name) {
    using R = OnlineLevelPopUp::LevelResault;
    if (name == "Win") return R::Win;
    if (name == "Draw") return R::Draw;
    if (name == "Defeat") return R::Defeat;
    return R::None;
}

}  // namespace

// The two guards keep the index within 0 to 8. One win gives 1.0, four give 1.75, nine give 3.0,
// and from ten on the value stays at 4.0. A longer table needs the upper guard moved with it.
float OnlineLevelPopUp::Multiplier(int winsInARow) {
    static constexpr float kTable[] = {1.0f, 1.1f, 1.5f, 1.75f, 2.0f, 2.25f, 2.5f, 2.75f, 3.0f};
    if (winsInARow <= 0) return 1.0f;
    if (winsInARow >= 10) return 4.0f;
    return kTable[winsInARow - 1];
}

// Each second left is worth the multiplier times the letters: with four wins in a row and 10
// letters that is 1.75 * 10 = 17.5 points a second. kPointsSeconds is added to the time before the
// multiplication, so it scales in the same way.
float OnlineLevelPopUp::WinPoints(int winsInARow, float remainingSeconds, int letters) {
    return Multiplier(winsInARow) * ((remainingSeconds + kPointsSeconds) * static_cast<float>(letters));
}

// Null for None and also for a page that was not wired, so callers have to test the result.
engine::GameObject* OnlineLevelPopUp::PageOf(LevelResault result) const {
    switch (result) {
        case LevelResault::Win: return WinPopup.get();
        case LevelResault::Draw: return DrawPopup.get();
        case LevelResault::Defeat: return DefeatPopup.get();
        case LevelResault::None: break;
    }
    return nullptr;
}

// The listeners are added on the first enable only; adding them each time would run a handler
// several times for one press. The series also starts at zero only then, so it survives the popup
// being disabled between matches. The star's place is recorded here because AddStar moves it
// later. The captions are set on each enable, since the next match may be with a friend.
void OnlineLevelPopUp::OnEnable() {
    if (!wired_) {
        wired_ = true;
        playerPoints = 0;
        winSeriesCount = 0;
        WireButtons();
        if (star) star_start_ = star->localPosition(), star_start_known_ = true;
    }
    SetCaptions();
}

void OnlineLevelPopUp::WireButtons() {
    Ref<OnlineLevelPopUp> self(this);
    // The listener outlives this call, so it holds its own copies of self and handler; testing
    // self here spares each handler the check.
    auto on = [self](const Ref<ui::Button>& button, std::function<void(OnlineLevelPopUp&)> handler) {
        if (button)
            button->onClick().AddListener([self, handler] {
                if (self) handler(*self);
            });
    };
    for (const auto* back : {&BackWin, &BackDraw, &BackDefeat}) on(*back, [](OnlineLevelPopUp& p) { p.GoToOnlineSection(); });
    on(PlayAgainWin, [](OnlineLevelPopUp& p) { p.PlayAgain(LevelResault::Win); });
    on(PlayAgainDraw, [](OnlineLevelPopUp& p) { p.PlayAgain(LevelResault::Draw); });
    on(PlayAgainDefeat, [](OnlineLevelPopUp& p) { p.PlayAgain(LevelResault::Defeat); });
    on(Exit_Streak, [](OnlineLevelPopUp& p) { p.ExitStreakOnClick(); });
    on(greenPrize, [](OnlineLevelPopUp& p) { p.ShowPrizes("green"); });
    on(redPrize, [](OnlineLevelPopUp& p) { p.ShowPrizes("red"); });
    on(bluePrize, [](OnlineLevelPopUp& p) { p.ShowPrizes("blue"); });
}

void OnlineLevelPopUp::SetCaptions() {
    const bool friendly = Game() && Game()->IsFriend;
    const std::string caption = LocalisedText(friendly ? "Rematch" : "PlayAgain");
    for (const auto* text : {&PlayAgainWinTxt, &PlayAgainDrawTxt, &PlayAgainDefeatTxt})
        if (*text) (*text)->SetText(caption);
}

// Leaves the pages hidden at zero scale, so the next result has something to grow from.
// PlayOnlineLevelAgain comes here by deactivating the object. Resault is kept on purpose:
// ReturnToPopupFromFriendRecetion needs it to find the page again.
void OnlineLevelPopUp::OnDisable() {
    for (const auto* page : {&WinPopup, &DrawPopup, &DefeatPopup})
        if (*page) {
            (*page)->SetActive(false);
            (*page)->transform()->SetLocalScale({0, 0, 0});
        }
    Show(winSun, false);
    Show(secondGroupWinPopup, false);
    Show(thirdGroupWinPopup, false);
    // Back to fully clear, so the next fade to 0.75 starts from nothing.
    if (Backdrop) Backdrop->SetColor({0, 0, 0, 0});
}

void OnlineLevelPopUp::Update() {
    if (StreaksPrizes && StreaksPrizes->activeSelf() && ui::Input::GetKeyUp(ui::KeyCode::Escape)) ExitStreakOnClick();
}

// Switches only whether the dictionary button's canvas sorts by its own order, not the order
// itself. It goes on with a result page and off when the player moves on from it.
void OnlineLevelPopUp::SetSorting(bool on) {
    if (DictionaryButton) DictionaryButton->SetOverrideSorting(on);
}

// One result per match: the first result of the board's level is taken; a second "FinishGame", a
// clock or computer result after it, or any result once the player is leaving the match, pays
// nothing and changes nothing.
bool OnlineLevelPopUp::TakeResult() {
    OnlineUILayoutManager* screen = ScreenOf(Manager);
    if (screen && screen->leaving()) {
        engine::Log::info("match result ignored: the player has left the match");
        return false;
    }
    // Without a board the number is 0 each time, so once a result has been taken for 0 the next
    // one is refused.
    const int level = OnlineGridUIScript::Instance ? OnlineGridUIScript::Instance->levelStarts() : 0;
    if (level == paid_level_) {
        engine::Log::info("match result ignored: this match already has its result");
        return false;
    }
    // After a result at level 3 a second one at 3 is refused, while one at 4 passes. The new
    // page's buttons also need choice_taken_ cleared, since leaving the previous page set it.
    paid_level_ = level;
    choice_taken_ = false;
    // The match is over for this screen: the clock stops where it was and the board takes no word.
    if (screen) screen->GameIsFinish = true;
    return true;
}

// The other device is sent its own result, the reverse of this one: a win here is "Defeat" there.
// Against the computer there is nobody to tell, so only the local page follows.
void OnlineLevelPopUp::LevelCompleted() {
    if (Game() && Game()->IsOpponent) {
        if (auto* screen = ScreenOf(Manager)) screen->GameIsFinish = true;
        if (PhotonRoom::Instance) PhotonRoom::Instance->FinishGameResult("Defeat");
    }
    ShowSuitablePopup("Win");
}

// The reverse of LevelCompleted: giving up is a defeat here and "Win" for the other device.
void OnlineLevelPopUp::QuitLevel() {
    if (Game() && Game()->IsOpponent) {
        if (auto* screen = ScreenOf(Manager)) screen->GameIsFinish = true;
        if (PhotonRoom::Instance) PhotonRoom::Instance->FinishGameResult("Win");
    }
    ShowSuitablePopup("Defeat");
}

// An unknown word is turned away before TakeResult, so it does not use up the one result of the
// match.
void OnlineLevelPopUp::ShowSuitablePopup(const std::string& name) {
    if (ResultOf(name) == LevelResault::None) {
        Resault = LevelResault::None;
        // At most 16 characters reach the log, whatever the length of the word; substr from 0 also
        // accepts a shorter one.
        engine::Log::warning("match result \"" + name.substr(0, 16) + "\" is not a result word");
        return;
    }
    if (!TakeResult()) return;
    ResultsShown.push_back(name);
    if (OnLevelCompleted.HasHandlers()) OnLevelCompleted.Raise();
    SetSorting(true);
    // A match with a friend keeps its room, because PlayOnlineLevelAgain needs an active one for
    // the rematch.
    if (Game() && !Game()->IsFriend && PhotonLobby::Instance) PhotonLobby::Instance->CancelOnLineGame();
    Ref<OnlineLevelPopUp> self(this);
    auto sequence = Tweens::Sequence().SetTarget(this);
    sequence.AppendInterval(0.5f);
    // The page follows one second after the result, half waiting and half fading; the plain
    // interval keeps that timing when there is no backdrop.
    if (Backdrop) sequence.Append(ui::UITweens::Fade(Backdrop.get(), 0.75f, 0.5f));
    else sequence.AppendInterval(0.5f);
    sequence.AppendCallback([self, name] {
        if (self) self->OnBackdropShown(name);
    });
}

void OnlineLevelPopUp::OnBackdropShown(const std::string& name) {
    const LevelResault result = ResultOf(name);
    Resault = result;
    Show(WinPopup, result == LevelResault::Win);
    Show(winSun, result == LevelResault::Win);
    Show(DrawPopup, result == LevelResault::Draw);
    Show(DefeatPopup, result == LevelResault::Defeat);
    Ref<OnlineLevelPopUp> self(this);
    auto sequence = Tweens::Sequence().SetTarget(this);
    if (result == LevelResault::Win) {
        // Counted before GiveRewards, which reads the series with this win in it: the second win
        // in a row is paid at 1.1, and with the order swapped it would get 1.0.
        ++winSeriesCount;
        // Paid and saved before the animation starts, so a sequence that is cut short does not
        // cost the player the reward.
        GiveRewards();
        if (auto* audio = Audio()) audio->PlayOnlineEffects("won");
        // With the page wired, it grows for 0.5 seconds, the second group appears at 1.0, and the
        // third group and the star's flight begin at 1.5.
        if (WinPopup) sequence.Append(Tweens::Scale(WinPopup->transform(), 1, 0.5f));
        sequence.AppendInterval(0.5f);
        sequence.AppendCallback([self] {
            if (self) Show(self->secondGroupWinPopup, true);
        });
        sequence.AppendInterval(0.5f);
        sequence.AppendCallback([self] {
            if (!self) return;
            Show(self->thirdGroupWinPopup, true);
            Show(self->WinEffect, true);
            self->AddStar();
        });
        return;
    }
    // A draw ends the series just as a defeat does, so the next win is paid at 1.0 again.
    winSeriesCount = 0;
    const char* status = result == LevelResault::Draw ? "Draw" : "Defeat";
    if (auto* audio = Audio()) audio->PlayOnlineEffects(result == LevelResault::Draw ? "draw" : "defeat");
    if (result == LevelResault::Draw) FillPlayerOpponentData();
    sequence.AppendInterval(1.5f);
    if (auto* page = PageOf(result)) sequence.Append(Tweens::Scale(page->transform(), 1, 0.5f));
    // Capturing the bare pointer is fine because status points to a string literal, which lives as
    // long as the program.
    sequence.AppendCallback([self, status] {
        if (self) self->SendEvents(status);
    });
}

// Two counters stand behind a win: winSeriesCount lives in this popup and sets the multiplier,
// while playerStreakCount belongs to the game manager and decides the chests.
void OnlineLevelPopUp::GiveRewards() {
    GameManagerScript* gm = Game();
    if (!gm) return;
    gm->coinsCount += kWinCoins;
    (gm->onlineLevelType == "blue" ? gm->blueToken : gm->purpleToken) += 1;
    gm->CollectedStars += 1;
    gm->playerStreakCount += 1;
    OnlineUILayoutManager* screen = ScreenOf(Manager);
    const float remaining = screen ? screen->remainingTime : 0.0f;
    // The clock stopped in TakeResult, so the fade costs no points. With a series of 4, 10 letters
    // and 11 seconds including kPointsSeconds, the result is 1.75 * 110 = 192.5, which the
    // rounding below credits as 192.
    playerPoints = WinPoints(winSeriesCount, remaining, gm->OnlineLevelLettersCount);
    // The default rounding sends a half to the even neighbour.
    gm->PlayerCredit += static_cast<int>(std::nearbyint(playerPoints));
    // The win's own reward is stored first; SetStreakStatus saves again if this streak opens a
    // chest.
    gm->SaveDataLocally();
    if (DictionaryButton && dicPosForWin) DictionaryButton->transform()->SetPosition(dicPosForWin->position());
    SetStreakStatus(gm->playerStreakCount);
}

// The track is drawn for every streak, but a prize is paid only when the streak lands on a chest.
// Nothing here remembers that a chest was paid, so a second call with the same streak would pay it
// again; GiveRewards calls it once, right after raising the count.
void OnlineLevelPopUp::SetStreakStatus(int streak) {
    DrawStreakTrack(Track, streak);
    const StreakChest chest = ChestAt(streak);
    GameManagerScript* gm = Game();
    if (chest == StreakChest::None || !gm) return;
    const StreakChestPrize prize = PrizeOf(chest);
    gm->blueToken += prize.blueCards;
    gm->purpleToken += prize.purpleCards;
    gm->coinsCount += prize.coins;
    gm->CollectedStars += prize.stars;
    // Saved at once, so a chest once opened is never lost to a closed app.
    gm->SaveDataLocally();
}

// Swaps the timer for the XP bar, flies the star to it and then refreshes the bar. With all parts
// wired the sound plays after 3.5 seconds and the refresh follows a second later.
void OnlineLevelPopUp::AddStar() {
    Ref<OnlineLevelPopUp> self(this);
    auto sequence = Tweens::Sequence().SetTarget(this);
    // The bar shows from the start of the flight; it stands at scale 0 until it grows.
    Show(XPTop, true);
    if (XPTop) XPTop->transform()->SetLocalScale({0, 0, 0});
    sequence.AppendInterval(2);
    if (Timer) sequence.Append(Tweens::Scale(Timer.get(), 0, 0.5f));
    if (XPTop) sequence.Append(Tweens::Scale(XPTop->transform(), 1, 0.5f));
    if (star && XPTop) {
        // The target is read while the sequence is being built, about three seconds before the
        // flight, so the bar must not move in between.
        const engine::Vector3 to = XPTop->transform()->position() - engine::Vector3{5, 0, 0};
        sequence.Append(Tweens::Move(star.get(), to, 0.25f));
        // Join runs the shrinking alongside the move; Append would make the star fly first and
        // shrink afterwards.
        sequence.Join(Tweens::Scale(star.get(), engine::Vector3{0.75f, 0.75f, 0.5f}, 0.25f));
    }
    if (XPTop) sequence.Append(Tweens::Scale(XPTop->transform(), engine::Vector3{0.9f, 0.9f, 0.1f}, 0.25f));
    sequence.AppendCallback([] {
        if (auto* audio = Audio()) audio->PlayInGameEffects("StarCollect");
    });
    sequence.AppendInterval(1);
    sequence.AppendCallback([self] {
        if (!self) return;
        if (self->star) self->star->SetLocalScale({1, 1, 1});
        if (self->XPTop) self->XPTop->transform()->SetLocalScale({1, 1, 1});
        if (self->XP) {
            self->XP->gameObject()->SetActive(true);
            if (GameManagerScript* gm = Game()) self->XP->Refresh_XP_Info(gm->CollectedStars, nullptr, nullptr, self.get());
        }
        if (self->star) {
            // Without this the next win's flight would begin at the bar, where this one ended.
            if (self->star_start_known_) self->star->SetLocalPosition(self->star_start_);
            self->star->SetLocalScale({2, 2, 2});
            self->star->gameObject()->SetActive(true);
        }
        // A win reports here, at the end of the star's sequence, and not in OnBackdropShown as a
        // draw or a defeat does.
        self->SendEvents("Win");
    });
}

// Presses are blocked by taking the button images out of pointer hits, which leaves their look
// alone. Whatever the status, the XP bar then gives its place back to the timer, and it is
// deactivated only after it has shrunk.
void OnlineLevelPopUp::SetButtons(bool status) {
    for (const auto* button : {&PlayAgainWin, &BackWin})
        if (*button)
            if (auto image = (*button)->GetComponent<ui::Image>()) image->SetRaycastTarget(status);
    Ref<OnlineLevelPopUp> self(this);
    auto sequence = Tweens::Sequence().SetTarget(this);
    if (XPTop) sequence.Append(Tweens::Scale(XPTop->transform(), 0, 0.2f));
    if (Timer) sequence.Append(Tweens::Scale(Timer.get(), 1, 0.2f));
    sequence.AppendCallback([self] {
        if (self) Show(self->XPTop, false);
    });
}

void OnlineLevelPopUp::FillPlayerOpponentData() {
    GameManagerScript* gm = Game();
    if (!gm) return;
    if (playerName) playerName->SetText(gm->PlayerName);
    if (opponentName) opponentName->SetText(gm->OpponentName);
    if (playerImg && gm->PlayerImageIsLoaded(playerImg.get())) {
        Show(playerHemlet, false);
        Show(playerMask, true);
    } else {
        Show(playerImg, false);
    }
    // The computer's picture is a sprite the game manager already holds, so the check for a loaded
    // picture below is not needed.
    if (!gm->IsOpponent) {
        if (opponentImg) opponentImg->SetSprite(gm->AISprite);
        Show(opponentHemlet, false);
        Show(opponentMask, true);
        return;
    }
    // Without a picture, from this match or one before, the helmet stands in for it.
    const bool picture = ShowOpponentPicture(opponentImg.get()) || (opponentImg && !opponentImg->sprite().empty());
    // Helmet and mask get opposite values, so one of them stands for the opponent and they never
    // overlap.
    Show(opponentHemlet, !picture);
    Show(opponentMask, picture);
}

// Without a game manager the event is still logged, with 0 as the level.
void OnlineLevelPopUp::SendEvents(const std::string& status) {
    analytic_events::LeaveOnlineMatch(status, Game() ? Game()->OnlineLevelID : 0).Log();
}

// Does nothing while no page is chosen. Resault is left as it is, so
// ReturnToPopupFromFriendRecetion can bring the same page back.
void OnlineLevelPopUp::HidePopup() {
    engine::GameObject* page = PageOf(Resault);
    if (!page) return;
    SetSorting(false);
    Ref<engine::GameObject> shown(page);
    // Decided now and not in the callback, because Resault may have changed by the time the tween
    // ends.
    const bool win = Resault == LevelResault::Win;
    Ref<OnlineLevelPopUp> self(this);
    Tweens::Scale(page->transform(), 0, 0.2f).SetTarget(this).OnComplete([self, shown, win] {
        if (shown) shown->SetActive(false);
        if (self && win) Show(self->winSun, false);
    });
}

// Brings the last page back without going through OnBackdropShown, so nothing is paid or counted
// twice. A win shows both of its later groups at once instead of one after the other. Clearing
// choice_taken_ makes the page's buttons work again.
void OnlineLevelPopUp::ReturnToPopupFromFriendRecetion() {
    engine::GameObject* page = PageOf(Resault);
    if (!page) return;
    SetSorting(true);
    const bool win = Resault == LevelResault::Win;
    Show(WinPopup, win);
    Show(winSun, win);
    if (win) {
        Show(secondGroupWinPopup, true);
        Show(thirdGroupWinPopup, true);
    }
    Show(DrawPopup, Resault == LevelResault::Draw);
    Show(DefeatPopup, Resault == LevelResault::Defeat);
    choice_taken_ = false;
    Tweens::Scale(page->transform(), 1, 0.5f).SetTarget(this);
}

std::string OnlineLevelPopUp::GetResault() const {
    switch (Resault) {
        case LevelResault::Win: return "win";
        case LevelResault::Defeat: return "defeat";
        case LevelResault::Draw: return "draw";
        case LevelResault::None: break;
    }
    return "";
}

void OnlineLevelPopUp::PlayAgain(LevelResault result) {
    // A way on is taken once from a page: a second press while the page closes does nothing.
    if (choice_taken_) return;
    Resault = result;
    CheckCards(result, Game() && Game()->IsFriend);
}

// Only checks that a card of the level's type is left; none is spent here. With one or more the
// rematch goes ahead, with none the page closes and the notice about missing cards opens.
void OnlineLevelPopUp::CheckCards(LevelResault result, bool isFriend) {
    engine::GameObject* page = PageOf(result);
    GameManagerScript* gm = Game();
    if (!page || !gm) return;
    SetSorting(false);
    const std::string& type = gm->onlineLevelType;
    if (type != "blue" && type != "purple") return;
    const int cards = type == "blue" ? gm->blueToken : gm->purpleToken;
    if (cards > 0) return PlayOnlineLevelAgain(isFriend);
    Ref<OnlineLevelPopUp> self(this);
    Ref<engine::GameObject> shown(page);
    const bool win = result == LevelResault::Win;
    // Taken before the tween, so the notice gets the result of the page being closed.
    const std::string word = GetResault();
    Tweens::Scale(page->transform(), 0, 0.2f).SetTarget(this).OnComplete([self, shown, win, word] {
        if (!self) return;
        if (shown) shown->SetActive(false);
        if (win) Show(self->winSun, false);
        self->ShowNotEnough(word);
    });
}

void OnlineLevelPopUp::PlayOnlineLevelAgain(bool isFriend) {
    // A friend can only be asked while the room is still active. Otherwise the player hears the
    // wrong sound and, as choice_taken_ stays false, can still use the way back.
    if (isFriend && !(PhotonRoom::Instance && PhotonRoom::Instance->gameObject()->activeSelf())) {
        if (auto* audio = Audio()) audio->PlayInGameEffects("Wrong");
        return;
    }
    choice_taken_ = true;
    // The overlay is up before the invitation leaves, so its answer window runs.
    if (PlayAgainScript) {
        PlayAgainScript->gameObject()->SetActive(true);
        if (isFriend) PlayAgainScript->ShowFriend();
        else PlayAgainScript->ShowRandom();
    }
    // Comes last because it triggers OnDisable, which resets the pages; by then the overlay is
    // already up.
    gameObject()->SetActive(false);
}

void OnlineLevelPopUp::ShowNotEnough(const std::string& res) {
    if (!NotEnoughTokens) return;
    NotEnoughTokens->gameObject()->SetActive(true);
    NotEnoughTokens->Show(res);
}

void OnlineLevelPopUp::GoToOnlineSection() {
    // Shares its flag with PlayAgain, so going back and playing again exclude each other.
    if (choice_taken_) return;
    choice_taken_ = true;
    if (auto* audio = Audio()) {
        audio->PlayClick();
        audio->PlayOnlineBG("online_main");
    }
    SetSorting(false);
    GameManagerScript* gm = Game();
    if (!gm) return;
    gm->returnFromIngameToOnline = true;
    // The routine is started on the game manager, so the loading does not depend on this popup
    // staying active.
    gm->StartRoutine(gm->LoadScene("MainScene"));
    transform()->SetLocalScale({0, 0, 0});
    // After a random match ShowSuitablePopup has already made this call; a match with a friend
    // kept its room until now.
    if (gm->IsOpponent && PhotonLobby::Instance) PhotonLobby::Instance->CancelOnLineGame();
}

void OnlineLevelPopUp::ShowPrizes(const std::string& type) {
    if (GreenMessage) SetLocalizedText(GreenMessage, "GreenMsg");
    if (RedMessage) SetLocalizedText(RedMessage, "RedMsg");
    if (BlueMessage) SetLocalizedText(BlueMessage, "BlueMsg");
    if (!StreaksPrizes) return;
    StreaksPrizes->SetActive(true);
    Show(Exit_Streak, true);
    // The colours are found by child position: green is child 1, red 2 and blue 3. Any other word
    // gives 0, which opens the view without a colour panel. Reordering the children in the scene
    // would show the wrong prize.
    const int index = type == "green" ? 1 : type == "red" ? 2 : type == "blue" ? 3 : 0;
    engine::Transform* panel = StreaksPrizes->transform();
    // Positions count from 0, so blue at 3 needs at least four children.
    if (index == 0 || panel->childCount() <= index) return;
    engine::Transform* child = panel->GetChild(index);
    child->gameObject()->SetActive(true);
    Tweens::Scale(child, 1, 0.25f).SetTarget(this);
    if (Exit_Streak) Tweens::Scale(Exit_Streak->transform(), 1, 0.25f).SetTarget(this);
}

void OnlineLevelPopUp::ExitStreakOnClick() {
    if (!StreaksPrizes) return;
    engine::Transform* panel = StreaksPrizes->transform();
    Ref<OnlineLevelPopUp> self(this);
    auto sequence = Tweens::Sequence().SetTarget(this);
    bool first = true;
    // The first tween is appended and the rest join it, so everything shrinks together in 0.25
    // seconds instead of in turn.
    auto shrink = [&](engine::Transform* t) {
        auto tween = Tweens::Scale(t, 0, 0.25f);
        if (first) sequence.Append(tween);
        else sequence.Join(tween);
        first = false;
    };
    // Which colour is open is not recorded, so all three are shrunk; for one already at zero this
    // changes nothing.
    for (int i = 1; i <= 3 && i < panel->childCount(); ++i) shrink(panel->GetChild(i));
    if (Exit_Streak) shrink(Exit_Streak->transform());
    // Deactivation waits for the end of the shrinking, since an inactive panel would vanish at
    // once. The children are looked up again because the scene may have changed since the tween
    // began.
    sequence.OnComplete([self] {
        if (!self || !self->StreaksPrizes) return;
        engine::Transform* t = self->StreaksPrizes->transform();
        for (int i = 1; i <= 3 && i < t->childCount(); ++i) t->GetChild(i)->gameObject()->SetActive(false);
        Show(self->Exit_Streak, false);
        self->StreaksPrizes->SetActive(false);
    });
}

}  // namespace quabon
