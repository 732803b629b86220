// The menu tutorials that a play scene sends the player back for, and the overlays of the online and
// daily pages while they are locked.
#include "engine/core.h"

#include "app/audio_manager_script.h"
#include "app/game_manager_script.h"
#include "app/paging_controller.h"
#include "app/ui_manageer.h"
#include "app/ui_manageer_parts.h"
#include "career/planet_map_manager.h"
#include "crossword/reward_popups_manager.h"
#include "engine/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_tweens.h"

namespace quabon {

namespace {

using namespace menu_parts;

// Length of the main tutorial tweens, in seconds. Tweens that run side by side share it so that
// they end together.
constexpr float kGuideSeconds = 0.5f;
// How dark the popup layer gets: it stops at this alpha, so the page beneath stays visible.
constexpr float kLayerAlpha = 0.6f;
// A position on the sequence's timeline, not a length: the sound comes 0.2 seconds after the
// start, while the guide is still growing.
constexpr float kAlienSoundAt = 0.2f;
constexpr float kOverlaySeconds = 0.15f;
constexpr float kOverlayCloseSeconds = 0.25f;

void RandomAlien() {
    if (AudioManagerScript::Instance) AudioManagerScript::Instance->PlayRandomAlien();
}
// Takes a reference to any component and switches its whole object. For a reference to a game
// object the plain function in menu_parts is chosen instead, since a non-template wins over an
// equally good template.
template <typename T>
void SetShown(const engine::Ref<T>& component, bool shown) {
    if (component) component->gameObject()->SetActive(shown);
}
// Stops the movement of each scroll view under the panel, inactive ones included. With switch_off
// they are disabled too, so the player cannot scroll the page.
void StopScroll(const engine::Ref<engine::GameObject>& panel, bool switch_off) {
    if (!panel) return;
    for (auto& scroll : panel->GetComponentsInChildren<ui::ScrollRect>(true)) {
        scroll->StopMovement();
        if (switch_off) scroll->SetEnabled(false);
    }
}
// Gives the object its own place in the drawing order, apart from its parent canvas. A canvas is
// added when there is none, and a later call reuses it.
void SortOwn(engine::GameObject* object, int order) {
    if (!object) return;
    auto canvas = object->GetComponent<ui::Canvas>();
    if (!canvas) canvas = object->AddComponent<ui::Canvas>();
    // Without the override a nested canvas follows its parent and the order set next would have no
    // effect.
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(order);
}
void SetAlpha(ui::Graphic* graphic, float alpha) {
    if (!graphic) return;
    auto color = graphic->color();
    color.a = alpha;
    graphic->SetColor(color);
}

}  // namespace

// The pulse is this component's own tween: stopping it stops nothing else.
void UI_Manageer::HandEffect(engine::GameObject* Hand) {
    // The old pulse is stopped first, or two endless sequences would pull at a hand's scale
    // together. Passing null therefore just stops the pulse.
    if (handSeq.IsActive()) handSeq.Kill();
    if (!Hand) return;
    // One beat squeezes the hand to 0.9 of its height and back, 0.35 seconds each way, so it
    // repeats every 0.7 seconds until killed.
    handSeq = engine::Tweens::Sequence()
                  .SetTarget(this)
                  .Append(engine::Tweens::ScaleY(Hand->transform(), 0.9f, 0.35f))
                  .Append(engine::Tweens::ScaleY(Hand->transform(), 1, 0.35f))
                  .SetLoops(-1);
}

void UI_Manageer::ShowTheSunSelector() {
    if (SunSelectorCanvas) SortOwn(SunSelectorCanvas->gameObject(), 2);
}

// Prepares the galaxy page for its tutorial: shows the needed parts, locks scrolling, lifts the
// sun and its title above the dimming layer, then plays the guide's entrance. HideMilkyTutorial
// carries on from here.
void UI_Manageer::ShowMilkyTutorial() {
    SetShown(PopupLayer, true);
    if (SunSelectorCanvas && FirstSun) SunSelectorCanvas->transform()->SetPosition(FirstSun->transform()->position());
    // This hides the bars as a group, so it must come before the two that the tutorial needs are
    // shown again.
    BarStatus(false);
    SetShown(NavBar, true);
    SetShown(TopBar, true);
    SetShown(LeaderBoard, false);
    SetShown(BackParent, false);
    SetShown(LeaderParent, false);
    if (Swiper) Swiper->RemoveListnersFromButtons(false);
    SetShown(Milky_Way_Panel, true);
    StopScroll(Milky_Way_Panel, true);
    SetShown(MilkyTutorial, true);
    // The sun gets order 3, above the title and the sun selector, which both get 2.
    SortOwn(SolarSun.get(), 3);
    SortOwn(SolarTitle.get(), 2);
    SetShown(MilkyHand, true);
    // The hand is already active, so it starts fully transparent and the sequence fades it in.
    SetAlpha(MilkyHand.get(), 0);
    if (MilkyAliobi) MilkyAliobi->transform()->SetLocalScale({0, 0, 1});
    engine::Ref<UI_Manageer> self(this);
    auto sequence = engine::Tweens::Sequence().SetTarget(this);
    sequence.InsertCallback(0, [self] {
        if (self) self->ShowTheSunSelector();
    });
    // The guide grows and the hand fades in from 0 to 0.5 seconds, the sound plays at 0.2, and the
    // layer darkens from 0.5 to 0.75. The inserted callbacks sit at fixed times and do not push
    // the later steps back.
    if (MilkyAliobi) sequence.Append(engine::Tweens::Scale(MilkyAliobi->transform(), 1, kGuideSeconds));
    if (MilkyHand) sequence.Join(ui::UITweens::Fade(MilkyHand.get(), 1, kGuideSeconds));
    sequence.InsertCallback(kAlienSoundAt, RandomAlien);
    if (PopupLayer) sequence.Append(ui::UITweens::Fade(PopupLayer.get(), kLayerAlpha, 0.25f));
    // The pulse waits for the whole entrance, so it does not start while the hand is still fading
    // in.
    sequence.OnComplete([self] {
        if (self && self->MilkyHand) self->HandEffect(self->MilkyHand->gameObject());
    });
}

// Moves the tutorial from the galaxy page to the planets page: puts away the first guide and hand,
// swaps the panels, then plays the second guide's entrance.
void UI_Manageer::HideMilkyTutorial() {
    SetShown(MilkyHand, false);
    SetShown(CampignHand, true);
    SetAlpha(CampignHand.get(), 0);
    // Made transparent at once, so that the sequence below can darken it again from nothing.
    if (PopupLayer) PopupLayer->SetColor({0, 0, 0, 0});
    // The sun's canvas is kept but stops overriding, which returns the sun to its parent's drawing
    // order.
    if (SolarSun)
        if (auto canvas = SolarSun->GetComponent<ui::Canvas>()) canvas->SetOverrideSorting(false);
    SetShown(MilkyTutorial, false);
    SetShown(CampignTutorial, true);
    // Passing false stops any leftover movement but leaves the planets page scrollable, unlike the
    // galaxy page in the first step.
    StopScroll(Campaign_Panel, false);
    ShowPlanetSelector();
    SetShown(Milky_Way_Panel, false);
    SetShown(Campaign_Panel, true);
    if (PlanetsParent) PlanetsParent->DeletePlanet();
    if (PopupLayer) PopupLayer->SetColor({0, 0, 0, 0});
    // The solar system is the career view's home from here on.
    backStatus = BackStatus::Home;
    // The guide and its message start at zero width and height so they can grow in. The loop goes
    // over pointers to the fields, and a missing one is skipped.
    for (auto* grows : {&CampignAliobi, &CampignAliobiMsg})
        if (*grows) (*grows)->transform()->SetLocalScale({0, 0, 1});
    engine::Ref<UI_Manageer> self(this);
    auto sequence = engine::Tweens::Sequence().SetTarget(this);
    // Each tween is joined, so the guide, hand, layer and message all run over the same half
    // second; nothing waits its turn as the layer did in the first step.
    if (CampignAliobi) sequence.Join(engine::Tweens::Scale(CampignAliobi->transform(), 1, kGuideSeconds));
    if (CampignHand) sequence.Join(ui::UITweens::Fade(CampignHand.get(), 1, kGuideSeconds));
    if (PopupLayer) sequence.Join(ui::UITweens::Fade(PopupLayer.get(), kLayerAlpha, kGuideSeconds));
    if (CampignAliobiMsg) sequence.Join(engine::Tweens::Scale(CampignAliobiMsg->transform(), 1, kGuideSeconds));
    sequence.InsertCallback(kAlienSoundAt, RandomAlien);
    // Mercury is lifted to order 2 and the hand begins to pulse once the layer is dark, which
    // marks the planet as the next thing to tap.
    sequence.OnComplete([self] {
        if (!self) return;
        if (self->Mercury) SortOwn(self->Mercury->gameObject(), 2);
        if (self->CampignHand) self->HandEffect(self->CampignHand->gameObject());
    });
}

// Opens the planets page as the backdrop for the daily guide, with scroll movement stopped but
// scrolling still enabled. The guide and the dark layer come in together.
void UI_Manageer::ShowAlioForDailyTutorial() {
    SetShown(PopupLayer, true);
    SetShown(FirstDailyTutorial, true);
    SetShown(Milky_Way_Panel, false);
    SetShown(Campaign_Panel, true);
    ShowPlanetSelector();
    StopScroll(Campaign_Panel, false);
    if (PlanetsParent) PlanetsParent->DeletePlanet();
    // As in ShowMilkyTutorial, the bars are hidden first and the navigator and top bar brought
    // back afterwards; the reverse order would lose them.
    BarStatus(false);
    SetShown(LeaderBoard, false);
    SetShown(BackParent, false);
    SetShown(LeaderParent, false);
    SetShown(NavBar, true);
    SetShown(TopBar, true);
    if (Swiper) Swiper->RemoveListnersFromButtons(true);
    if (AlioDaily) AlioDaily->transform()->SetLocalScale({0, 0, 1});
    auto sequence = engine::Tweens::Sequence().SetTarget(this);
    if (AlioDaily) sequence.Append(engine::Tweens::Scale(AlioDaily->transform(), 1, kGuideSeconds));
    if (PopupLayer) sequence.Join(ui::UITweens::Fade(PopupLayer.get(), kLayerAlpha, kGuideSeconds));
    sequence.InsertCallback(kAlienSoundAt, RandomAlien);
}

void UI_Manageer::PlayFirstDaily() {
    Click();
    Reward_Popups_Manager::Popup_Index = 6;
    auto* game = GameManagerScript::Instance.get();
    if (!game) return;
    // Cleared before the level loads, so the next return home does not find the flag still set.
    game->returnFromIngameForDailyTutorial = false;
    game->LoadLevel(1, GameMode::DailyChallenge, nullptr);
}

// Shows a hand that travels to the online button, mimes a tap and then really turns the page.
void UI_Manageer::StartOnlineTutorial() {
    // The button's position is read before anything is shown or moved; without the button the hand
    // heads for the origin.
    engine::Vector3 at = OnlineBtnPos ? OnlineBtnPos->transform()->position() : engine::Vector3{};
    SetShown(OnlineTutorial, true);
    SetShown(OnlineHand, true);
    if (Swiper) Swiper->RemoveListnersFromButtons(false);
    if (!OnlineHand) return;
    SetAlpha(OnlineHand.get(), 0);
    engine::Transform* hand = OnlineHand->transform();
    engine::Ref<UI_Manageer> self(this);
    // These steps run one after another: 0.5 seconds of fading in, 0.25 of moving to just below
    // the button, then 0.25 each to shrink to 0.9 and grow back. The page turns after 1.25
    // seconds.
    engine::Tweens::Sequence()
        .SetTarget(this)
        .Append(ui::UITweens::Fade(OnlineHand.get(), 1, kGuideSeconds))
        .Append(engine::Tweens::Move(hand, {at.x, at.y - 0.25f, 0}, 0.25f))
        .Append(engine::Tweens::Scale(hand, 0.9f, 0.25f))
        .Append(engine::Tweens::Scale(hand, 1, 0.25f))
        .OnComplete([self] {
            if (!self) return;
            // The hand fades out on a separate tween, so the page change on the next line does not
            // wait for it.
            if (self->OnlineHand) ui::UITweens::Fade(self->OnlineHand.get(), 0, 0.25f).SetTarget(self.get());
            if (self->Swiper) self->Swiper->GoToSuitableMode(1, false, false);
        });
}

void UI_Manageer::ShowOnlineTutorial() {
    BarStatus(false);
    SetShown(OnlineTutorial, true);
}

// A lock overlay's panel grows in; then the navigator goes too.
void UI_Manageer::ShowLockPanel(const engine::Ref<engine::GameObject>& overlay) {
    engine::Ref<UI_Manageer> self(this);
    // Shared by both paths, so the bars are hidden after the growth when there is a panel and
    // straight away when there is none.
    auto done = [self] {
        if (self) self->BarStatus(false);
    };
    if (auto* panel = FirstChild(overlay))
        engine::Tweens::Scale(panel, 1, kOverlaySeconds).SetTarget(this).OnComplete(done);
    else
        done();
}

// The three bars go at once, before the panel grows; the BarStatus call in ShowLockPanel follows
// when the panel is open.
void UI_Manageer::OnlineNotAvailableAnim() {
    SetShown(NavBar, false);
    SetShown(NavBarGlass, false);
    SetShown(TopBar, false);
    ShowLockPanel(OnlineNotAvailable);
}

// Same course as the online lock, with the bars hidden by the daily page's own helper.
void UI_Manageer::DailyNotAvailableAnim() {
    HideBarsForDaily();
    ShowLockPanel(DailyNotAvailable);
}

// Closes whichever lock overlay is open and returns to page 0.
void UI_Manageer::GoBackToCampaign() {
    Click();
    engine::Ref<UI_Manageer> self(this);
    auto sequence = engine::Tweens::Sequence().SetTarget(this);
    // Both overlays are shrunk without asking which one is showing. One without a panel is
    // skipped.
    for (auto* overlay : {&OnlineNotAvailable, &DailyNotAvailable})
        if (auto* panel = FirstChild(*overlay)) sequence.Join(engine::Tweens::Scale(panel, 0, kOverlayCloseSeconds));
    // Gives the sequence a step even when neither overlay has a panel to shrink.
    sequence.AppendInterval(0);
    // The overlays are switched off after the shrink, then the bars return, and the page changes
    // last, when nothing covers it any more.
    sequence.OnComplete([self] {
        if (!self) return;
        SetShown(self->OnlineNotAvailable, false);
        SetShown(self->DailyNotAvailable, false);
        self->BarStatus(true);
        if (self->Swiper) self->Swiper->GoToSuitableMode(0, false, false);
    });
}

}  // namespace quabon
