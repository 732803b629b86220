/*
 * Runs the home screen's career, online, daily and spinner pages as a strip that slides sideways;
 * pageCount is the index of the page in front, 0 to 3. A swipe seen by Update moves one page
 * through SlidePages, while GoToSuitableMode goes straight to a given page. Both set the lock
 * flags and isSwiping before the move starts, and fade the bars out during it through
 * ResetAllComponents. On completion they clear isSwiping, let SetupBars fade in the new page's
 * bars, and let AfterOnlineMove show what the online page needs.
 */
#include "engine/core.h"
#include "app/paging_controller.h"

#include <cmath>
#include <set>
#include <sstream>
#include <string>

#include "app/audio_manager_script.h"
#include "app/game_manager_script.h"
#include "daily/daily_challenge_ui.h"
#include "daily/milestone_slider.h"
#include "online/choose_difficulty_script.h"
#include "online/round_invitation_script.h"
#include "online/online_invitation_rejection.h"
#include "online/online_tutorial.h"
#include "online/online_ui_script.h"
#include "rewards/spinner.h"
#include "rewards/xp_bar.h"
#include "app/ui_manageer.h"
#include "engine/tween/tweens.h"
#include "engine/ui/input.h"
#include "engine/ui/ui_tweens.h"
#include "social/firebase_script.h"

namespace quabon {

namespace {

// Null while no game manager exists. The three helpers below then fall back to level 1 and to
// unlock levels 7 and 10, which leaves both the online and the daily page locked.
GameManagerScript* Game() { return GameManagerScript::Instance.get(); }
int CurrentLevel() { return Game() ? Game()->Current_Level : 1; }
int OnlineUnlock() { return Game() ? Game()->OnlineUnlockLevel : 7; }
int DailyUnlock() { return Game() ? Game()->DailyChallengeUnlockLevel : 10; }

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}
template <typename T>
void ShowOf(const engine::Ref<T>& component, bool shown) {
    if (component) component->gameObject()->SetActive(shown);
}
// The first fade is appended and the others join it, so they all run together. Callers clear their
// "first" flag only after a graphic that exists, so that an empty reference at the head of a list
// doesn't use it up.
void Fade(engine::Sequence& sequence, ui::Graphic* graphic, float alpha, bool first) {
    if (!graphic) return;
    auto tween = ui::UITweens::Fade(graphic, alpha, PagingController::kFadeSeconds);
    if (first) sequence.Append(tween);
    else sequence.Join(tween);
}
ui::Graphic* GraphicOf(const engine::Ref<ui::Button>& button) {
    return button ? button->GetComponent<ui::Image>().get() : nullptr;
}

// The ids of a semicolon list, without empty entries and repeats.
int CountIds(const std::string& list) {
    // The set drops repeats: "a;b;;a;" gives "a", "b", an empty entry and "a" again, which counts
    // as 2.
    std::set<std::string> ids;
    std::stringstream in(list);
    std::string id;
    while (std::getline(in, id, ';'))
        if (!id.empty()) ids.insert(id);
    return static_cast<int>(ids.size());
}

}  // namespace

// ResetState invokes this method by its name, so the name there and the one registered here must
// match.
void PagingController::RegisterOperations(engine::OperationTable& table) { ENGINE_OPERATION(table, AskResetCampign); }

void PagingController::Awake() {
    pageCount = 0;
    isSwiping = false;
    // Both colours have alpha 0: SetupBars gives one to the experience text, which then starts
    // invisible and fades in with the rest of the bar.
    Green = engine::Color::FromBytes(0, 76, 79, 0);
    Purple = engine::Color::FromBytes(69, 32, 129, 0);
    WireButtons();
    if (Xp) Xp->SetXpForTopBar();
    CanMove = true;
    // Removing before adding keeps one registration, so a friend request is handled once.
    FirebaseScript::OnFriendRequestReceived.Remove(this, &PagingController::ShowRecievdRequestsIndicator);
    FirebaseScript::OnFriendRequestReceived.Add(this, &PagingController::ShowRecievdRequestsIndicator);
}

void PagingController::OnEnable() {
    // The glass belongs to the career page only, so coming back to another page must not show it.
    if (NavBarGlass) NavBarGlass->gameObject()->SetActive(pageCount == 0);
    SetupBars();
    OnlineTutorial::OnTutorialFinished.Remove(this, &PagingController::AddListnersToButtons);
    OnlineTutorial::OnTutorialFinished.Add(this, &PagingController::AddListnersToButtons);
    CanMove = true;
}

void PagingController::OnDisable() {
    if (NavBarGlass) NavBarGlass->gameObject()->SetActive(false);
    FirebaseScript::OnFriendRequestReceived.Remove(this, &PagingController::ShowRecievdRequestsIndicator);
}

void PagingController::OnDestroy() {
    // These events belong to the classes and not to an object, so they can outlive this component;
    // a handler left behind would point at a destroyed object.
    FirebaseScript::OnFriendRequestReceived.Remove(this, &PagingController::ShowRecievdRequestsIndicator);
    // Kept while the navigator is hidden: the tutorial ends with it hidden.
    OnlineTutorial::OnTutorialFinished.Remove(this, &PagingController::AddListnersToButtons);
}

void PagingController::Update() {
    // Touches are ignored during a move, their start included. A finger put down while the pages
    // slide must be lifted and put down again before it can swipe.
    if (isSwiping || !CanMove) return;
    if (ui::Input::touchCount() > 0) {
        ui::Touch touch = ui::Input::GetTouch(0);
        if (touch.phase == ui::TouchPhase::Began) {
            isDragging = true;
            startTouch = touch.position;
        } else if (touch.phase == ui::TouchPhase::Ended || touch.phase == ui::TouchPhase::Canceled) {
            isDragging = false;
            startTouch = {};
            swipeDelta = {};
        }
    }
    // The distance is worked out afresh each frame from where the touch began, not added up from
    // frame to frame.
    swipeDelta = {};
    if (isDragging) {
        if (ui::Input::touchCount() > 0) swipeDelta = ui::Input::GetTouch(0).position - startTouch;
        else if (ui::Input::GetMouseButton(0)) swipeDelta = ui::Input::mousePosition() - startTouch;
    }
    // Past the threshold the larger axis decides. A delta of (-120, 30) calls SlidePages(false)
    // and goes to the next page; (30, -120) slides nothing. Either way the drag ends here, so one
    // touch gives at most one slide.
    if (swipeDelta.magnitude() > kSwipePixels) {
        if (std::fabs(swipeDelta.x) > std::fabs(swipeDelta.y)) SlidePages(swipeDelta.x > 0);
        swipeDelta = {};
        startTouch = {};
        isDragging = false;
    }
}

std::array<engine::GameObject*, PagingController::kPageCount> PagingController::PageRoots() const {
    // The order is the page index: GoToSuitableMode pairs entry i with the target position of page
    // i. An entry is null when its page isn't set.
    return {Campaign.get(), Online.get(), Daily.get(), Spinner.get()};
}

void PagingController::FireOrUnfireTheSpinner(int page) {
    // The spinner runs only while page 3 is in front, so a move to another page has to stop it.
    if (!SpinScript) return;
    if (page == 3) SpinScript->FireTheSpinner();
    else SpinScript->UnFireTheSpinner();
}

void PagingController::ShowLockOverlays() {
    // Called on each move with both flags, so the overlay of the page just left is hidden as well
    // as the new one shown.
    Show(OnlineNotAvailable, online);
    Show(DailyNotAvailable, daily);
}

void PagingController::SlidePages(bool isRight) {
    // The strip doesn't wrap around: a swipe past the first or last page does nothing.
    if (isRight && pageCount == 0) return;
    if (!isRight && pageCount == kPageCount - 1) return;
    isSwiping = true;
    int page = pageCount + (isRight ? -1 : 1);
    // The index changes before the pages move, so code that reads pageCount during the slide
    // already sees the page it is going to.
    pageCount = page;
    FireOrUnfireTheSpinner(page);
    // Locked up to and including the unlock level: with an unlock level of 7, level 7 gives 7 < 8
    // and is locked, while level 8 is open. The daily page follows the same rule.
    online = page == 1 && CurrentLevel() < OnlineUnlock() + 1;
    daily = page == 2 && CurrentLevel() < DailyUnlock() + 1;
    dailyReward = page == 2 && DailyMain && DailyMain->IsRewardReady();
    if (OnDaily.HasHandlers()) OnDaily.Raise();
    ShowLockOverlays();

    // A swipe to the right brings in the page on the left, so the whole strip moves right by one
    // page width. The move is relative to where each page stands, so it needs the pages at rest,
    // which isSwiping ensures for swipes.
    float offset = isRight ? kPageWidth : -kPageWidth;
    auto sequence = engine::Tweens::Sequence().SetTarget(this);
    bool first = true;
    for (engine::GameObject* root : PageRoots()) {
        if (!root) continue;
        auto move = engine::Tweens::LocalMoveX(root->transform(), root->transform()->localPosition().x + offset, kMoveSeconds);
        if (first) sequence.Append(move);
        else sequence.Join(move);
        first = false;
    }
    engine::Ref<PagingController> self(this);
    // Runs at kResetAt on the sequence's own time line, so the old bars start to fade while the
    // pages are still moving.
    sequence.InsertCallback(kResetAt, [self] {
        if (self) self->ResetAllComponents();
    });
    sequence.OnComplete([self, page] {
        // The component may be gone by the time the move ends, so its Ref is checked before it is
        // used.
        if (!self) return;
        self->isSwiping = false;
        self->AfterOnlineMove(page != 1);
        if (self->daily && self->Manager) self->Manager->DailyNotAvailableAnim();
        if (self->dailyReward && self->DailyMain) self->DailyMain->GetYourReward();
        self->SetupBars();
        // Away from the career page, the campaign is reset a moment after the arrival.
        if (page != 0) self->ResetState();
        self->PlaySuitableMusic(page);
    });
}

// The online lock message, the name prompt, or the online tutorial, after a move.
void PagingController::AfterOnlineMove(bool onAnotherPage) {
    // The lock is tested first, and both kinds of move set it only for page 1. The last two
    // branches are therefore reached only on an open online page: the name prompt if the game's
    // OnlineTutorial flag is set, else the tutorial.
    if (online) {
        if (Manager) Manager->OnlineNotAvailableAnim();
    } else if (onAnotherPage) {
        if (OnlineMain) OnlineMain->LaterSetName();
    } else if (Game() && Game()->OnlineTutorial) {
        if (OnlineMain) OnlineMain->SetPlayerName();
    } else if (Manager) {
        Manager->ShowOnlineTutorial();
    }
}

void PagingController::GoToSuitableMode(int index, bool Reward, bool GetReward) {
    // Asking for the page already in front does nothing: no reset, no move and no completion
    // steps.
    if (pageCount == index) return;
    pageCount = index;
    isSwiping = true;
    if (Manager) Manager->ResetCampign();
    // Cleared up front because only an open daily page sets it again below; otherwise an earlier
    // visit's reward would be offered on another page.
    dailyReward = false;
    switch (index) {
        case 0:
        case 3:
            online = false;
            daily = false;
            break;
        case 1:
            daily = false;
            online = CurrentLevel() < OnlineUnlock() + 1;
            break;
        case 2:
            online = false;
            daily = CurrentLevel() < DailyUnlock() + 1;
            // A locked daily page neither raises OnDaily nor looks for a reward.
            if (!daily) {
                if (OnDaily.HasHandlers()) OnDaily.Raise();
                dailyReward = DailyMain && DailyMain->IsRewardReady();
            }
            break;
        default:
            break;
    }
    FireOrUnfireTheSpinner(index);
    // Positions are absolute, counted in page widths from the target page. For index 2 they are
    // -2, -1, 0 and 1 widths, which puts the daily page in the middle. The index must be 0 to 3,
    // or no page lands at 0.
    careerX = (0 - index) * kPageWidth;
    onlineX = (1 - index) * kPageWidth;
    dailyX = (2 - index) * kPageWidth;
    spinnerX = (3 - index) * kPageWidth;
    ShowLockOverlays();

    // With GetReward the pages are placed at once instead of sliding.
    float seconds = GetReward ? 0.0f : kMoveSeconds;
    auto sequence = engine::Tweens::Sequence().SetTarget(this);
    const std::array<float, kPageCount> xs{careerX, onlineX, dailyX, spinnerX};
    auto roots = PageRoots();
    bool first = true;
    // A page that isn't set is skipped without clearing "first", so the first move that exists is
    // appended and the others run beside it.
    for (int i = 0; i < kPageCount; ++i) {
        if (!roots[i]) continue;
        auto move = engine::Tweens::LocalMoveX(roots[i]->transform(), xs[i], seconds);
        if (first) sequence.Append(move);
        else sequence.Join(move);
        first = false;
    }
    engine::Ref<PagingController> self(this);
    sequence.InsertCallback(kResetAt, [self] {
        if (self) self->ResetAllComponents();
    });
    sequence.OnComplete([self, index, Reward] {
        if (!self) return;
        self->isSwiping = false;
        self->SetupBars();
        // This must follow SetupBars, which has just switched the bar images for the new page.
        if (Reward && self->Manager) self->Manager->BarStatus(false);
        // onlineX is 0 only when the online page is the target, so this tells AfterOnlineMove
        // whether the move ended elsewhere.
        self->AfterOnlineMove(self->onlineX != 0);
        if (self->daily && self->Manager) self->Manager->DailyNotAvailableAnim();
        if (Game() && Game()->returnFromIngameForOnlineTutorial && self->Manager) self->Manager->BarStatus(false);
        if (self->dailyReward && self->DailyMain) self->DailyMain->GetYourReward();
        self->PlaySuitableMusic(index);
    });
}

std::vector<ui::Graphic*> PagingController::BarGraphics() const {
    // Holds the parts of both colour schemes, so a fade-out covers whichever is showing. Entries
    // may be null, and the caller skips them.
    return {CareerIndicator.get(), CompetitiveIndicator.get(), DailyChallengeIndicator.get(), SpinnerIndicator.get(),
            NavBarGlass.get(),     TopBarBG.get(),             XpBgTopBar.get(),              GraphicOf(CoinsTopBarGreen),
            GraphicOf(CoinsTopBarPurple), careerTxt.get(),     onlineTxt.get(),               dailyTxt.get(),
            spinnerTxt.get(),      GraphicOf(MenuTopBar),      xpRank.get(),                  xpHemlet.get(),
            xpMask.get(),          xpUser.get(),               xpTxt.get(),                   CoinGreen.get(),
            CoinPurple.get(),      xpProgress.get()};
}

void PagingController::ResetAllComponents() {
    // The glass is switched off at once and faded as well; SetupBars switches it on again only for
    // the career page.
    if (NavBarGlass) NavBarGlass->gameObject()->SetActive(false);
    auto sequence = engine::Tweens::Sequence().SetTarget(this);
    bool first = true;
    for (ui::Graphic* graphic : BarGraphics()) {
        if (!graphic) continue;
        Fade(sequence, graphic, 0, first);
        first = false;
    }
}

void PagingController::SetupBars() {
    // Every tab first goes back to its "off" image, so the switch below has to turn on only the
    // current one and nothing stays lit from the page before.
    for (const auto* off : {&CampignImgOff, &OnlineImgOff, &DailyImgOff, &SpinnerImgOff}) ShowOf(*off, true);
    for (const auto* on : {&CampignImgOn, &OnlineImgOn, &DailyImgOn, &SpinnerImgOn}) ShowOf(*on, false);
    // The same boundary as the lock flags: the locked sprite stays up to and including the unlock
    // level.
    if (OnlineImgOff) OnlineImgOff->SetSprite(OnlineUnlock() < CurrentLevel() ? OnlineOff : OnlineLocked);
    if (DailyImgOff) DailyImgOff->SetSprite(DailyUnlock() < CurrentLevel() ? DailyOff : DailyLocked);

    // Career and daily use the purple coin and badge, online and spinner the green ones.
    bool purple = pageCount == 0 || pageCount == 2;
    std::vector<ui::Graphic*> fade_in;
    // Sets the sprites and the text colour before the fade-in starts. The colour's alpha of 0
    // hides the text until then.
    auto top_bar = [&](const ui::Sprite& background, const ui::Sprite& badge, engine::Color colour) {
        if (TopBarBG) TopBarBG->SetSprite(background);
        if (XpBgTopBar) XpBgTopBar->SetSprite(badge);
        if (xpTxt) xpTxt->SetColor(colour);
    };
    switch (pageCount) {
        case 0:
            if (NavBarGlass) {
                NavBarGlass->gameObject()->SetActive(true);
                NavBarGlass->SetSprite(CarrerGlass);
            }
            ShowOf(CampignImgOn, true);
            ShowOf(CampignImgOff, false);
            top_bar(CareerDailyTopBar, PurpleXP, Purple);
            fade_in = {NavBarGlass.get(), TopBarBG.get(), CareerIndicator.get(), GraphicOf(CoinsTopBarPurple),
                       XpBgTopBar.get(), careerTxt.get()};
            break;
        case 1:
            if (CurrentLevel() > 10) {
                ShowOf(OnlineImgOn, true);
                ShowOf(OnlineImgOff, false);
            }
            top_bar(OnlineTopBar, GreenXP, Green);
            fade_in = {TopBarBG.get(),      XpBgTopBar.get(),   CompetitiveIndicator.get(), GraphicOf(CoinsTopBarGreen),
                       CampignImgOff.get(), DailyImgOff.get(), SpinnerImgOff.get(),        onlineTxt.get()};
            break;
        case 2:
            if (CurrentLevel() > 15) {
                ShowOf(DailyImgOn, true);
                ShowOf(DailyImgOff, false);
            }
            top_bar(CareerDailyTopBar, PurpleXP, Purple);
            fade_in = {TopBarBG.get(),      XpBgTopBar.get(),    DailyChallengeIndicator.get(), GraphicOf(CoinsTopBarPurple),
                       CampignImgOff.get(), OnlineImgOff.get(), SpinnerImgOff.get(),           dailyTxt.get()};
            break;
        case 3:
            ShowOf(SpinnerImgOn, true);
            ShowOf(SpinnerImgOff, false);
            top_bar(SpinnerTopBar, GreenXP, Green);
            fade_in = {TopBarBG.get(),      XpBgTopBar.get(),    SpinnerIndicator.get(), GraphicOf(CoinsTopBarGreen),
                       CampignImgOff.get(), OnlineImgOff.get(), DailyImgOff.get(),      spinnerTxt.get()};
            break;
        default:
            break;
    }
    // These parts are shared by all pages, apart from the coin, which follows the page's colour.
    // The other coin isn't in the list, so it stays faded out after a move.
    for (ui::Graphic* g : {GraphicOf(MenuTopBar), static_cast<ui::Graphic*>(xpRank.get()), static_cast<ui::Graphic*>(xpHemlet.get()),
                           static_cast<ui::Graphic*>(xpMask.get()), static_cast<ui::Graphic*>(xpUser.get()),
                           static_cast<ui::Graphic*>(xpTxt.get()), static_cast<ui::Graphic*>(xpProgress.get()),
                           static_cast<ui::Graphic*>(purple ? CoinPurple.get() : CoinGreen.get())})
        fade_in.push_back(g);

    auto sequence = engine::Tweens::Sequence().SetTarget(this);
    bool first = true;
    for (ui::Graphic* graphic : fade_in) {
        if (!graphic) continue;
        Fade(sequence, graphic, 1, first);
        first = false;
    }
    engine::Ref<PagingController> self(this);
    sequence.OnComplete([self] {
        // Passing 0 makes the indicator count the stored requests again, and by now pageCount
        // tells it which of the two badges to use.
        if (self) self->ShowRecievdRequestsIndicator(0);
    });
}

// The reset runs 0.1 seconds later, through the operation registered under this name.
void PagingController::ResetState() { Invoke("AskResetCampign", 0.1f); }

void PagingController::AskResetCampign() {
    if (Manager) Manager->ResetCampign();
}

void PagingController::WireButtons() {
    if (CampaignBtn) CampaignBtn->onClick().AddListener(this, &PagingController::GoToCareer);
    if (OnlineBtn) OnlineBtn->onClick().AddListener(this, &PagingController::GoToOnline);
    if (DailyBtn) DailyBtn->onClick().AddListener(this, &PagingController::GoToDaily);
    if (SpinnerBtn) SpinnerBtn->onClick().AddListener(this, &PagingController::GoToSpinner);
    if (XpTopBar) XpTopBar->onClick().AddListener(this, &PagingController::ShowTheXpPopup);
    if (MenuTopBar) MenuTopBar->onClick().AddListener(this, &PagingController::ShowSideMenu);
}

void PagingController::AddListnersToButtons() {
    // WireButtons only adds, so the old listeners go first; otherwise one click would run its
    // handler twice.
    RemoveListnersFromButtons(false);
    WireButtons();
    CanMove = true;
}

void PagingController::RemoveListnersFromButtons(bool isDaily) {
    // RemoveAllListeners also drops listeners that other code put on these buttons. The daily
    // button keeps its own when isDaily is true.
    for (const auto* button : {&CampaignBtn, &OnlineBtn, &SpinnerBtn, &XpTopBar, &MenuTopBar})
        if (*button) (*button)->onClick().RemoveAllListeners();
    if (!isDaily && DailyBtn) DailyBtn->onClick().RemoveAllListeners();
}

void PagingController::ShowSideMenu() {
    if (Manager) Manager->Show_Menu_Animation();
}

void PagingController::ShowTheXpPopup() {
    // Clicks during the animation are dropped, so two sequences never scale the same objects at
    // once.
    if (isAnimatingXp) return;
    isAnimatingXp = true;
    if (AudioManagerScript::Instance) AudioManagerScript::Instance->PlayClick();
    // The popup has to be active before its children grow, or the growth would not be seen.
    if (Xp) Xp->gameObject()->SetActive(true);
    auto sequence = engine::Tweens::Sequence().SetTarget(this);
    // The badge shrinks for 0.25 seconds, and only then do the popup's parts grow, for another
    // 0.25.
    if (XpTopBar) sequence.Append(engine::Tweens::Scale(XpTopBar->transform(), 0, 0.25f));
    if (Xp) {
        engine::Transform* popup = Xp->transform();
        bool first = true;
        // Only children 1 and 2 grow, side by side; child 0 keeps its scale. A popup with two
        // children has no child 2, so just child 1 grows.
        for (int child : {1, 2}) {
            if (popup->childCount() <= child) continue;
            auto grow = engine::Tweens::Scale(popup->GetChild(child), 1, 0.25f);
            if (first) sequence.Append(grow);
            else sequence.Join(grow);
            first = false;
        }
    }
    engine::Ref<PagingController> self(this);
    sequence.OnComplete([self] {
        if (!self) return;
        self->isAnimatingXp = false;
        // The badge is switched off only once it has shrunk, so the shrinking stays visible.
        if (self->XpTopBar) self->XpTopBar->gameObject()->SetActive(false);
    });
}

void PagingController::PlaySuitableMusic(int index) {
    auto audio = AudioManagerScript::Instance;
    if (!audio) return;
    switch (index) {
        case 1: audio->PlayOnlineBG("online_main"); break;
        case 3: audio->PlayBackgroundMusic("Spinner"); break;
        // Career and daily share one track, and an index outside 0 to 3 leaves the music as it is.
        case 0:
        case 2: audio->PlayBackgroundMusic("Main"); break;
        default: break;
    }
}

void PagingController::ShowRecievdRequestsIndicator(int count) {
    // A count other than 0 is shown as given, while 0 means "count the pending list". With 0 and a
    // list of "a;b;a" the badge shows 2; without a game manager it counts an empty list and gets
    // 0.
    int n = count != 0 ? count : CountIds(Game() ? Game()->PendingRequests : std::string());
    std::string digits = std::to_string(n);
    if (DownRequestsCount) DownRequestsCount->SetText(digits);
    if (UpRequestsCount) UpRequestsCount->SetText(digits);
    // Only one badge can show at a time: the upper one on the online page, the bottom one
    // elsewhere. The other is hidden explicitly, since the page may have changed since the last
    // call, and with no requests both are hidden.
    if (pageCount == 1) {
        Show(BottomRequestIndicator, false);
        Show(UpperRequestIndicator, n > 0);
    } else {
        Show(UpperRequestIndicator, false);
        Show(BottomRequestIndicator, n > 0);
    }
}

}  // namespace quabon
