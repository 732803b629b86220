#pragma once

#include <array>
#include <vector>

#include "engine/behaviour.h"
#include "engine/event.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/ref.h"
#include "engine/tween/tween_handle.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"

namespace quabon {

class UI_Manageer;
class XpBar;
class Spinner;
class OnlineUIScript;
class Daily_Challenge_UI;

// The home screen's page navigator: four pages side by side (career 0, online 1, daily 2, prize
// wheel 3), reached by a horizontal swipe or the buttons of the navigation bar. It restyles the bars
// for the page shown, keeps the online and daily pages locked below their unlock levels, turns the
// prize wheel, plays each page's music and shows the count of pending friend requests.
class PagingController : public engine::Behaviour {
public:
    static constexpr int kPageCount = 4;
    static constexpr float kPageWidth = 1920;
    static constexpr float kSwipePixels = 100;
    static constexpr float kMoveSeconds = 0.5f;
    static constexpr float kResetAt = 0.25f;
    static constexpr float kFadeSeconds = 0.2f;

    // Raised for the daily challenge: on every swipe move, and on a button move to the open daily page.
    static inline engine::Event<> OnDaily;

    // Top bar.
    engine::Ref<ui::Button> MenuTopBar, XpTopBar, CoinsTopBarGreen, CoinsTopBarPurple;
    engine::Ref<ui::Image> TopBarBG, XpBgTopBar, NavBarGlass;
    // Page indicators, roots, buttons, icons and labels, in page order.
    engine::Ref<ui::Image> CareerIndicator, CompetitiveIndicator, DailyChallengeIndicator, SpinnerIndicator;
    engine::Ref<engine::GameObject> Campaign, Online, Daily, Spinner;
    engine::Ref<ui::Button> CampaignBtn, OnlineBtn, DailyBtn, SpinnerBtn;
    engine::Ref<ui::Image> CampignImgOff, OnlineImgOff, DailyImgOff, SpinnerImgOff;
    engine::Ref<ui::Image> CampignImgOn, OnlineImgOn, DailyImgOn, SpinnerImgOn;
    engine::Ref<ui::Text> careerTxt, onlineTxt, dailyTxt, spinnerTxt;
    // Sprites.
    ui::Sprite OnlineLocked, OnlineOff, DailyLocked, DailyOff;
    ui::Sprite CareerDailyTopBar, OnlineTopBar, SpinnerTopBar, CarrerGlass, PurpleXP, GreenXP;
    // The top bar's experience display and coin texts.
    engine::Ref<ui::Image> xpRank, xpHemlet, xpMask, xpUser, xpProgress;
    engine::Ref<ui::Text> xpTxt, CoinGreen, CoinPurple;
    // Friend requests.
    engine::Ref<engine::GameObject> BottomRequestIndicator, UpperRequestIndicator;
    engine::Ref<ui::Text> DownRequestsCount, UpRequestsCount;
    // Lock overlays.
    engine::Ref<engine::GameObject> OnlineNotAvailable, DailyNotAvailable;
    // Collaborators.
    engine::Ref<UI_Manageer> Manager;
    engine::Ref<XpBar> Xp;
    engine::Ref<quabon::Spinner> SpinScript;
    engine::Ref<OnlineUIScript> OnlineMain;
    engine::Ref<Daily_Challenge_UI> DailyMain;

    // State.
    int pageCount = 0;
    bool isSwiping = false;
    bool CanMove = true;
    bool isAnimatingXp = false;
    float careerX = 0, onlineX = 0, dailyX = 0, spinnerX = 0;
    bool online = false;
    bool daily = false;
    bool dailyReward = false;
    bool isDragging = false;
    engine::Vector2 startTouch{};
    engine::Vector2 swipeDelta{};
    engine::Color Green = engine::Color::FromBytes(0, 76, 79, 0);
    engine::Color Purple = engine::Color::FromBytes(69, 32, 129, 0);

    void GoToSuitableMode(int index, bool Reward, bool GetReward);
    void SlidePages(bool isRight);
    void SetupBars();
    void ResetAllComponents();
    void ResetState();
    void AddListnersToButtons();
    void RemoveListnersFromButtons(bool isDaily);
    void ShowTheXpPopup();
    void PlaySuitableMusic(int index);
    void ShowRecievdRequestsIndicator(int count);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

protected:
    void RegisterOperations(engine::OperationTable& table) override;

private:
    void WireButtons();
    void GoToCareer() { GoToSuitableMode(0, false, false); }
    void GoToOnline() { GoToSuitableMode(1, false, false); }
    void GoToDaily() { GoToSuitableMode(2, false, false); }
    void GoToSpinner() { GoToSuitableMode(3, false, false); }
    void ShowSideMenu();
    void AskResetCampign();
    void FireOrUnfireTheSpinner(int page);
    void ShowLockOverlays();
    void AfterOnlineMove(bool onAnotherPage);
    std::array<engine::GameObject*, kPageCount> PageRoots() const;
    std::vector<ui::Graphic*> BarGraphics() const;
};

}  // namespace quabon
