/*
 * Runs the word-length carousel and the stake display under it. wheelCount, OnlineType and the
 * game manager's OnlineLevelLettersCount describe the same choice and have to change together, as
 * they do in ChooseFirstCard and SlideDifficulty. Awake connects the buttons once, while OnEnable
 * resets the choice and the flags each time the picker opens. Update then keeps the arrow lights
 * cycling and turns touches into slides; when a slide ends, SetupLayout recolours the panel and
 * shows the cards held or the price.
 */
#include "online/choose_difficulty_script.h"

#include <cmath>
#include <string>

#include "app/app_language.h"
#include "app/audio_manager_script.h"
#include "app/game_manager_script.h"
#include "online/online_ui_script.h"
#include "online/round_invitation_script.h"
#include "online/online_invitation_rejection.h"
#include "engine/ui/input.h"
#include "engine/ui/screen.h"
#include "engine/ui/ui_tweens.h"

namespace quabon {

namespace {

constexpr float kSideOffset = 1000;
constexpr float kCentreY = 100;
constexpr float kSideY = 500;
constexpr float kSideScale = 0.5f;
constexpr float kSideAlpha = 0.5f;
constexpr float kSideAngle = 45;
constexpr float kLightSeconds = 0.7f;
constexpr float kLightPause = 0.5f;
constexpr float kExitSeconds = 0.25f;
constexpr float kExitX = -1920;
// Indexed by wheelCount, from five letters to eight.
constexpr const char* kDifficulty[4] = {"EasyDifficulty", "MediumDifficulty", "HardDifficulty", "ExpertDifficulty"};
const engine::Color kBlueText = engine::Color::FromBytes(188, 231, 255, 255);
const engine::Color kPurpleText = engine::Color::FromBytes(218, 188, 255, 255);

// Where card i stands with card c in the centre.
struct CardPlace {
    engine::Vector3 at;
    float scale, alpha, angle;
};
// Side cards move out by 1000 for each step from the centre. With card 1 in the centre, card 0
// stands at x -1000 turned by -45, and card 3 at x 2000 turned by 45; both are at half scale and
// half alpha.
CardPlace PlaceOf(int i, int c) {
    if (i == c) return {{0, kCentreY, 0}, 1, 1, 0};
    float side = i < c ? -1.0f : 1.0f;
    return {{side * kSideOffset * std::abs(i - c), kSideY, 0}, kSideScale, kSideAlpha, side * kSideAngle};
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}
void SetSprite(const engine::Ref<ui::Image>& image, const ui::Sprite& sprite) {
    if (image) image->SetSprite(sprite);
}
void SetAlpha(ui::Image* image, float alpha) {
    if (!image) return;
    engine::Color c = image->color();
    c.a = alpha;
    image->SetColor(c);
}
std::string CoinsText() {
    return std::to_string(GameManagerScript::Instance ? GameManagerScript::Instance->coinsCount : 0) + "$";
}

}  // namespace

void ChooseDifficultyScript::Awake() {
    // The flag tells which way the cards travel, not which button was pressed: the right button
    // brings in the longer word, so the cards move left and it passes false.
    if (RightBtn) RightBtn->onClick().AddListener(this, "SlideLonger", [this] { SlideDifficulty(false); });
    if (LeftBtn) LeftBtn->onClick().AddListener(this, "SlideShorter", [this] { SlideDifficulty(true); });
    if (BackBtn) BackBtn->onClick().AddListener(this, &ChooseDifficultyScript::ExitOnClick);
    if (InsertOrBuyBtn) InsertOrBuyBtn->onClick().AddListener(this, &ChooseDifficultyScript::InsertOnClick);
    RefreshTheCoinsText();
    // Halved as whole numbers, so 2401 gives 1200. TouchSwipe uses it as the lowest y at which a
    // swipe may start.
    screenHeight = static_cast<float>(static_cast<int>(ui::Screen::height()) / 2);
}

void ChooseDifficultyScript::OnEnable() {
    // Removing first keeps a single subscription even if the picker is enabled twice in a row;
    // otherwise the coin text would be refreshed once per copy.
    GameManagerScript::OnUpdateCoins.Remove(this, &ChooseDifficultyScript::RefreshTheCoinsText);
    GameManagerScript::OnUpdateCoins.Add(this, &ChooseDifficultyScript::RefreshTheCoinsText);
    SetParents();
    ChooseFirstCard();
    isSwiping = false;
    // Closing stops the light routine partway and leaves this flag raised. Without the reset,
    // Update would not start the lights again.
    isLighting = false;
    // Left raised by the last exit; if it stayed so, the back button would do nothing after
    // reopening.
    closing_ = false;
}

void ChooseDifficultyScript::OnDisable() {
    GameManagerScript::OnUpdateCoins.Remove(this, &ChooseDifficultyScript::RefreshTheCoinsText);
}

void ChooseDifficultyScript::OnDestroy() {
    GameManagerScript::OnUpdateCoins.Remove(this, &ChooseDifficultyScript::RefreshTheCoinsText);
}

void ChooseDifficultyScript::ChooseFirstCard() {
    auto* game = GameManagerScript::Instance.get();
    // Around the online tutorial (still to come, or sent back for it) the picker opens on 6 letters.
    bool after_tutorial = game && game->OnlineTutorial && !game->returnFromIngameForOnlineTutorial;
    // Without a game manager the picker also opens on six letters.
    OnlineType = after_tutorial ? OnlineLevelType::Five : OnlineLevelType::Six;
    if (game) game->OnlineLevelLettersCount = after_tutorial ? 5 : 6;
    SetupLayout(after_tutorial ? 0 : 1);
    if (after_tutorial) SetWheels();
    else SetWheelsForTutorial(0);
    // Must name the card just placed in the centre, because the next slide counts from it.
    wheelCount = after_tutorial ? 0 : 1;
}

void ChooseDifficultyScript::Update() {
    // TurnOnRows raises isLighting when it begins and clears it at its end, so a new cycle starts
    // only after the last one has finished.
    if (!isLighting) lights_ = StartRoutine(TurnOnRows());
    if (!isSwiping) TouchSwipe();
}

void ChooseDifficultyScript::RefreshTheCoinsText() {
    for (const auto* text : {&BlueCoinsTxt, &PurpleCoinsTxt})
        if (*text) (*text)->SetText(CoinsText());
}

void ChooseDifficultyScript::InsertOnClick() {
    if (OnlineMain) OnlineMain->CheckAvailability(OnlineType);
}

// Moves the choice by one and animates the cards to it; at either end of the row it does nothing.
// From wheelCount 1, true leads to 0, five letters, and false to 2, seven letters.
void ChooseDifficultyScript::SlideDifficulty(bool isRight) {
    if (isRight ? wheelCount <= 0 : wheelCount >= 3) return;
    isSwiping = true;
    wheelCount += isRight ? -1 : 1;
    // The choice changes before the animation, so pressing the insert button during a slide
    // already stakes the new length.
    OnlineType = static_cast<OnlineLevelType>(wheelCount);
    if (auto* game = GameManagerScript::Instance.get()) game->OnlineLevelLettersCount = 5 + wheelCount;
    auto sequence = engine::Tweens::Sequence().SetTarget(this);
    sequence.AppendCallback([] {
        if (AudioManagerScript::Instance) AudioManagerScript::Instance->PlayMilestone("Scroll");
    });
    auto cards = Cards();
    // The first existing card's fade is appended and every other tween joins it, so all cards move
    // together. A flag is used instead of testing i == 0 because card 0 may be missing.
    bool first = true;
    for (int i = 0; i < 4; ++i) {
        if (!cards[i]) continue;
        CardPlace place = PlaceOf(i, wheelCount);
        engine::Transform* t = cards[i]->transform();
        auto fade = ui::UITweens::Fade(cards[i], place.alpha, kSlideSeconds);
        if (first) sequence.Append(fade);
        else sequence.Join(fade);
        first = false;
        sequence.Join(engine::Tweens::Scale(t, place.scale, kSlideSeconds));
        sequence.Join(engine::Tweens::LocalMove(t, place.at, kSlideSeconds));
        sequence.Join(engine::Tweens::LocalRotate(t, place.angle, kSlideSeconds));
    }
    engine::Ref<ChooseDifficultyScript> self(this);
    // The colours and the stake change only once the cards have settled, and only then are swipes
    // read again. The reference is checked because the picker may be gone by that time.
    sequence.OnComplete([self] {
        if (!self) return;
        self->SetupLayout(self->wheelCount);
        self->isSwiping = false;
    });
}

// Shows the colour and stake for a card index: 0 and 1 are blue, 2 and 3 purple. It doesn't move
// the cards, so callers do that separately.
void ChooseDifficultyScript::SetupLayout(int count) {
    const bool blue = count < 2;
    SetSprite(BG, blue ? BlueBg : PurpleBg);
    SetSprite(Selector, blue ? BlueSelector : PurpleSelector);
    SetSprite(BackImg, blue ? BlueBack : PurpleBack);
    SetSprite(TopBarImg, blue ? BlueTopBar : PurpleTopBar);
    for (const auto* arrow : {&Right, &Left, &Down1, &Down2, &Down3, &Down4}) SetSprite(*arrow, blue ? BlueArrow : PurrpleArrow);
    for (const auto* text : {&DownText, &ChoosenCount})
        if (*text) (*text)->SetColor(blue ? kBlueText : kPurpleText);
    SetSprite(ChoosenHighlight, blue ? BlueHighlight : PurpleHighlight);
    SetSprite(ChoosenToken, blue ? BlueToken : PurpleToken);
    // The smaller card beside the chosen one shows the other colour, hence the swapped order.
    SetSprite(NotChoosenHighlight, blue ? PurpleHighlight : BlueHighlight);
    SetSprite(NotChoosenToken, blue ? PurpleToken : BlueToken);
    SetShown(BlueCoins, blue);
    SetShown(PurpleCoins, !blue);
    if (LevelType && count >= 0 && count < 4) SetLocalizedText(LevelType, kDifficulty[count]);
    if (ChoosenPriceTxt) ChoosenPriceTxt->SetText(blue ? "30$" : "60$");

    auto* game = GameManagerScript::Instance.get();
    // A missing game manager counts as no cards, which leads to the buy state.
    int cards = game ? (blue ? game->blueToken : game->purpleToken) : 0;
    const bool none = cards <= 0;
    if (DownText) SetLocalizedText(DownText, none ? "TokensDownGet" : "TokensDownInsert");
    // Three cards read "3 X"; none reads "00", and the price appears with it.
    if (ChoosenCount) ChoosenCount->SetText(none ? "00" : std::to_string(cards) + " X");
    SetSprite(InsertOrBuyBtnImg, none ? Buy : Insert);
    SetShown(InsertParent, !none);
    SetShown(BuyParent, none);
    SetShown(ChoosenPrice, none);
}

// Puts the cards in place at once. It shares PlaceOf with the slide, so both end at the same
// positions.
void ChooseDifficultyScript::PlaceCards(int centre) {
    auto cards = Cards();
    for (int i = 0; i < 4; ++i) {
        if (!cards[i]) continue;
        CardPlace place = PlaceOf(i, centre);
        engine::Transform* t = cards[i]->transform();
        t->SetLocalPosition(place.at);
        t->SetLocalScale({place.scale, place.scale, place.scale});
        t->SetLocalRotationZ(place.angle);
        SetAlpha(cards[i], place.alpha);
    }
}

void ChooseDifficultyScript::SetWheels() { PlaceCards(0); }

// Zero centres the six-letter card, any other count the seven-letter one.
void ChooseDifficultyScript::SetWheelsForTutorial(int count) { PlaceCards(count == 0 ? 1 : 2); }

// Places both groups by shares of the panel's height so they fit any screen: at a height of 3000
// the wheels go to y 351 and the stake area to -966.
void ChooseDifficultyScript::SetParents() {
    if (Parent) maxHeight = Parent->transform()->rect().height;
    if (WheelsParent) WheelsParent->transform()->SetLocalPosition({0, 0.117f * maxHeight, 0});
    if (PayTokensParent) PayTokensParent->transform()->SetLocalPosition({0, -0.322f * maxHeight, 0});
}

void ChooseDifficultyScript::ExitOnClick() {
    // A second press while the panel slides away would only slide it again.
    if (closing_) return;
    closing_ = true;
    SetShown(WheelsParent, false);
    // Remembered because the reset after the slide writes the bar's whole position, and its y has
    // to survive that.
    float bar_y = TopBarImg ? TopBarImg->transform()->localPosition().y : 0;
    if (AudioManagerScript::Instance) AudioManagerScript::Instance->PlayClick();
    auto sequence = engine::Tweens::Sequence().SetTarget(this);
    sequence.Append(engine::Tweens::LocalMoveX(transform(), kExitX, kExitSeconds));
    if (TopBarImg) sequence.Join(engine::Tweens::LocalMoveX(TopBarImg->transform(), kExitX, kExitSeconds));
    engine::Ref<ChooseDifficultyScript> self(this);
    sequence.OnComplete([self, bar_y] {
        if (!self) return;
        SetShown(self->WheelsParent, true);
        if (self->TopBarImg) {
            // The bar and the panel go back to x 0 before they are hidden, since OnEnable doesn't
            // move them and the next opening would otherwise start off screen. The bar is switched
            // off too and OnEnable doesn't show it, so whoever opens the picker must.
            self->TopBarImg->transform()->SetLocalPosition({0, bar_y, 0});
            self->TopBarImg->gameObject()->SetActive(false);
        }
        SetShown(self->TokensBar, false);
        self->transform()->SetLocalPosition({0, 0, 0});
        for (const auto* bar : {&self->NavBar, &self->TopBar, &self->Swiper}) SetShown(*bar, true);
        self->StopRoutine(self->lights_);
        self->gameObject()->SetActive(false);
    });
}

// One cycle of the arrow lights: four steps of 0.7 s fade and 0.5 s pause, 4.8 s in all.
engine::Routine ChooseDifficultyScript::TurnOnRows() {
    isLighting = true;
    // Each step brings one arrow to full alpha while another fades, so the light runs from Down1
    // to Down4. The first step takes Down4 to 0.8, which carries one cycle into the next.
    const std::array<std::array<std::pair<ui::Image*, float>, 2>, 4> steps{{
        {{{Down1.get(), 1.0f}, {Down4.get(), 0.8f}}},
        {{{Down1.get(), 0.2f}, {Down2.get(), 1.0f}}},
        {{{Down2.get(), 0.4f}, {Down3.get(), 1.0f}}},
        {{{Down3.get(), 0.6f}, {Down4.get(), 1.0f}}},
    }};
    for (const auto& step : steps) {
        for (auto [arrow, alpha] : step)
            if (arrow) ui::UITweens::Fade(arrow, alpha, kLightSeconds).SetTarget(this);
        co_await engine::WaitForSeconds{kLightSeconds};
        co_await engine::WaitForSeconds{kLightPause};
    }
    isLighting = false;
}

// Turns one drag into at most one slide. For a screen 2400 high, a touch from (800, 1500) to (650,
// 1520) starts above the limit of 1200, has moved about 151 pixels, mostly sideways, and so calls
// SlideDifficulty(false), the longer word.
void ChooseDifficultyScript::TouchSwipe() {
    if (ui::Input::touchCount() > 0) {
        ui::Touch touch = ui::Input::GetTouch(0);
        if (touch.phase == ui::TouchPhase::Began) {
            isDragging = true;
            tapRequested = true;
            startTouch = touch.position;
        } else if (touch.phase == ui::TouchPhase::Ended || touch.phase == ui::TouchPhase::Canceled) {
            isDragging = false;
            swipeDelta = {};
            startTouch = {};
        }
    }
    // Measured afresh from the start point in each frame, so the distance isn't summed up.
    swipeDelta = {};
    if (isDragging) {
        if (ui::Input::touchCount() > 0) swipeDelta = ui::Input::GetTouch(0).position - startTouch;
        else if (ui::Input::GetMouseButton(0)) swipeDelta = ui::Input::mousePosition() - startTouch;
    }
    if (swipeDelta.magnitude() <= kSwipePixels) return;
    tapRequested = false;
    // The drag stays active on this return, but its start point doesn't change, so it can't become
    // a slide later.
    if (startTouch.y < screenHeight) return;
    // A mostly vertical drag slides nothing, yet it is used up by the lines below.
    if (std::fabs(swipeDelta.x) > std::fabs(swipeDelta.y)) SlideDifficulty(swipeDelta.x > 0);
    swipeDelta = {};
    startTouch = {};
    // Ending the drag here means the finger has to be lifted and put down again before another
    // slide.
    isDragging = false;
}

}  // namespace quabon
