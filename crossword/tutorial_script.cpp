/*
 * Plays the guided steps over the play screen: a step writes its text, lifts the needed canvases
 * above the dark layer and runs a tween sequence, with a looping hand or a tap catcher to lead the
 * player on. Create must run first, as it measures the hand and wires TapScreen to HideTutorial.
 * Steps, hand loops and the fading close all target the overlay, so one kill stops them together.
 * Both closes, the fading one and the immediate one, finish in ResetToRest.
 */
#include "crossword/tutorial_script.h"

#include <array>

#include "app/app_language.h"
#include "app/audio_manager_script.h"
#include "engine/ui/ui_tweens.h"

namespace quabon {

namespace {

using engine::Tweens;
using engine::Vector3;

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

// With the override on, a canvas sorts by its own order instead of its parent's; the steps use 4
// for letters and dashes, 3 for abilities and the spinner card.
void Lift(const engine::Ref<ui::Canvas>& canvas, int order) {
    if (!canvas) return;
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(order);
}

void Drop(const engine::Ref<ui::Canvas>& canvas) {
    if (canvas) canvas->SetOverrideSorting(false);
}

void SetText(const engine::Ref<ui::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

// Works on a copy, so the letter itself stays put: y 300 gives 290. A null transform gives (0,
// -10, 0).
Vector3 Lowered(engine::Transform* t) {
    Vector3 p = t ? t->position() : Vector3{};
    p.y -= 10;
    return p;
}

}  // namespace

void TutorialScript::Create() {
    // A second pass would add another HideTutorial listener to TapScreen, so only the first call
    // does the wiring.
    if (created_) return;
    created_ = true;
    FillTexts();
    ListenToLanguage();
    if (ActDashes) ActCanvas = ActDashes->GetComponent<ui::Canvas>();
    if (CatDashes) CatCanvas = CatDashes->GetComponent<ui::Canvas>();
    PopupLayer = gameObject()->GetComponent<ui::Image>();
    if (Hand) handSize = Hand->transform()->sizeDelta();
    // The height for the dashes, fixed from where Letters sits now: local y -500 gives 329.1745.
    // Moving Letters later does not update it.
    if (Letters) yPos = Letters->localPosition().y + 829.1745f;
    if (TapScreen) TapScreen->onClick().AddListener(this, &TutorialScript::HideTutorial);
}

// Runs in Create and again on each later enable, because OnDisable unsubscribes. The callback
// tests its ref, as the overlay may be gone when the language changes.
void TutorialScript::ListenToLanguage() {
    engine::Ref<TutorialScript> self(this);
    language_listener_ = SubscribeLanguageChanged(language_listener_, [self] {
        if (self) self->ChangeAppLanguageHandler();
    });
}

// A language chosen while the overlay was hidden reaches it when it shows again.
void TutorialScript::OnEnable() {
    if (!created_) return;
    FillTexts();
    ListenToLanguage();
}

void TutorialScript::OnDisable() { UnsubscribeLanguageChanged(language_listener_); }

// Labels do not record which text they show, so the old strings serve as keys: a label equal to
// the old catMatch gets the new one. The copy must be taken before FillTexts overwrites the
// fields.
void TutorialScript::ChangeAppLanguageHandler() {
    // A text field added for a step must join this list, or a label showing it would stay in the
    // old language.
    std::array<std::string*, 11> texts{&actMatch, &catMatch, &hint,     &point,       &rocket,     &afterBee,
                                       &dailyTry, &dailyCan, &dailyPopUp, &spinnerSide, &spinnerDown};
    std::array<std::string, 11> before;
    for (std::size_t i = 0; i < texts.size(); ++i) before[i] = *texts[i];
    FillTexts();
    for (const auto* shown : {&MatcherTxt, &DailyAbilityTxt, &DailySpinnerSideTxt, &GetYourRevealTxt, &SpinnerDownTxt}) {
        if (!*shown) continue;
        // Empty old strings are skipped, since a label blanked by ResetToRest would match one and
        // gain a text with no step running. If two old texts are equal, the lower index wins.
        for (std::size_t i = 0; i < texts.size(); ++i)
            if ((*shown)->text() == before[i] && !before[i].empty()) {
                (*shown)->SetText(*texts[i]);
                break;
            }
    }
}
void TutorialScript::OnDestroy() { UnsubscribeLanguageChanged(language_listener_); }

void TutorialScript::FillTexts() {
    actMatch = LocalizedText("ActMatch");
    catMatch = LocalizedText("CatMatch");
    hint = LocalizedText("HintTutorial");
    point = LocalizedText("PointTutorial");
    rocket = LocalizedText("RocketTutorial");
    afterBee = LocalizedText("AfterBeeTutorial");
    dailyTry = LocalizedText("DailyTryTutorial");
    dailyCan = LocalizedText("DailyCanTutorial");
    dailyPopUp = LocalizedText("AlioReveal");
    spinnerSide = LocalizedText("SpinSideTutorial");
    spinnerDown = LocalizedText("SpinDownTutorial");
}

void TutorialScript::RandomAlienVoice() {
    if (AudioManagerScript::Instance) AudioManagerScript::Instance->PlayRandomAlien();
}

void TutorialScript::TakeTouches(bool on) {
    if (PopupLayer) PopupLayer->SetRaycastTarget(on);
}

// The shared entrance: the layer fades to 0.8 while the card grows from nothing, both in 0.5 s.
// The sequence is returned still open, so a caller's inserted times count from the fade's start
// and its appended intervals begin at 0.5 s.
engine::Sequence TutorialScript::ShowPattern(const engine::Ref<engine::GameObject>& card) {
    // A darkened screen is shut but for what the step lifts above the layer.
    TakeTouches(true);
    auto sequence = Tweens::Sequence();
    sequence.SetTarget(this);
    // Without a layer, an interval of the same length keeps the card's Join and the callers'
    // timings unchanged.
    if (PopupLayer) sequence.Append(ui::UITweens::Fade(PopupLayer.get(), 0.8f, 0.5f));
    else sequence.AppendInterval(0.5f);
    if (card) {
        card->transform()->SetLocalScale({0, 0, 0});
        sequence.Join(Tweens::Scale(card->transform(), 1, 0.5f));
    }
    return sequence;
}

void TutorialScript::MatchTutorial(const std::string& progress) {
    engine::Transform* wheel = LettersCanvas ? LettersCanvas->transform() : nullptr;
    // The wheel's first three children are taken as C, A and T, so the letters must already exist
    // in that order.
    cPos = Lowered(wheel ? wheel->GetChild(0) : nullptr);
    aPos = Lowered(wheel ? wheel->GetChild(1) : nullptr);
    tPos = Lowered(wheel ? wheel->GetChild(2) : nullptr);
    // The match is exact, trailing comma included; any other progress, even an empty one, leads to
    // CatConnect.
    if (progress == "1-1-C,2-1-A,3-1-T,") ActConnect();
    else CatConnect();
}

void TutorialScript::CatConnect() {
    step = "CatConnect";
    WordConnect(catMatch, CatDashes, CatCanvas, "cat");
}
void TutorialScript::ActConnect() {
    step = "ActConnect";
    WordConnect(actMatch, ActDashes, ActCanvas, "act");
}

// Lifts the letters and this word's dashes and drops the three ability canvases. The hand waits
// for OnComplete, so a step killed during the entrance never starts it.
void TutorialScript::WordConnect(const std::string& text, const engine::Ref<engine::GameObject>& dashes,
                                 const engine::Ref<ui::Canvas>& dashes_canvas, const std::string& word) {
    RandomAlienVoice();
    SetText(MatcherTxt, text);
    Show(Matcher, true);
    Lift(LettersCanvas, 4);
    Drop(RocketCanvas);
    Drop(HintCanvas);
    Drop(PointCanvas);
    if (dashes) {
        dashes->transform()->SetLocalPosition({0, yPos, 0});
        dashes->SetActive(true);
    }
    Lift(dashes_canvas, 4);
    engine::Ref<TutorialScript> self(this);
    ShowPattern(Matcher).OnComplete([self, word] {
        if (self) self->HandMatchLettersAnimation(word);
    });
}

// Traces the word in world space at one second per leg: "cat" goes C, A, T, and any other word
// goes A, C, T. Both end on T, so only the first two points swap.
void TutorialScript::HandMatchLettersAnimation(const std::string& word) {
    if (!Hand) return;
    const bool cat = word == "cat";
    const Vector3 first = cat ? cPos : aPos, second = cat ? aPos : cPos;
    engine::Transform* hand = Hand->transform();
    hand->SetPosition(first);
    Hand->SetActive(true);
    auto sequence = Tweens::Sequence();
    sequence.SetTarget(this);
    sequence.Append(Tweens::Move(hand, second, 1));
    sequence.Append(Tweens::Move(hand, tPos, 1));
    engine::Ref<engine::Transform> held(hand);
    // Each pass ends by putting the hand back on the first letter, so the next does not begin from
    // T.
    sequence.AppendCallback([held, first] {
        if (held) held->SetPosition(first);
    });
    // Tracing the word again and again until a close: the overlay's own loop.
    sequence.SetLoops(-1, engine::LoopType::Restart);
}

// Squeezes the hand to 0.9 in y and back, 0.7 s per loop. Only the scale is tweened, so a caller
// may still place the hand after starting this. The loop has no end of its own and runs until the
// overlay's tweens are killed.
void TutorialScript::HandEffect() {
    if (!Hand) return;
    engine::Transform* hand = Hand->transform();
    auto sequence = Tweens::Sequence();
    sequence.SetTarget(this);
    sequence.Append(Tweens::ScaleY(hand, 0.9f, 0.35f));
    sequence.Append(Tweens::ScaleY(hand, 1, 0.35f));
    sequence.SetLoops(-1, engine::LoopType::Restart);
}

void TutorialScript::ShowAbilityTutorial(const std::string& type) {
    step = "ShowAbilityTutorial:" + type;
    if (DailyAbility) {
        AbilityImg = DailyAbility->GetComponent<ui::Image>();
        abilityRect = DailyAbility->transform();
    }
    struct Row {
        const std::string* text;
        engine::Ref<engine::GameObject> target;
        engine::Ref<ui::Canvas> lifted;
        bool rocketPicture;
        float handFactor;
    };
    // This default row serves "bee" and also any unknown type, which gets the afterBee text and a
    // hand but lifts no canvas.
    Row row{&afterBee, {}, {}, false, 0};
    if (type == "hint") row = {&hint, Hint, HintCanvas, false, -0.75f};
    else if (type == "point") row = {&point, Pointer, PointCanvas, false, -0.5f};
    else if (type == "rocket") row = {&rocket, Rocket, RocketCanvas, true, -0.75f};
    SetText(DailyAbilityTxt, *row.text);
    if (AbilityImg) AbilityImg->SetSprite(row.rocketPicture ? alioRocket : alioOtherAbilities);
    if (abilityRect) abilityRect->SetSizeDelta(row.rocketPicture ? engine::Vector2{755, 872} : engine::Vector2{609, 797});
    Drop(LettersCanvas);
    const bool bee = type == "bee";
    if (bee) {
        Show(Hand, false);
    } else if (Hand) {
        Hand->SetActive(true);
        HandEffect();
        for (const auto& canvas : {HintCanvas, PointCanvas, RocketCanvas})
            if (canvas != row.lifted) Drop(canvas);
        Lift(row.lifted, 3);
        engine::Transform* hand = Hand->transform();
        if (row.target) hand->SetPosition(row.target->transform()->position());
        Vector3 local = hand->localPosition();
        // The offset is a share of the hand's height, in local units: with a hand 200 high, -0.75
        // puts it 150 below the target and -0.5 puts it 100 below.
        hand->SetLocalPosition({local.x, local.y + handSize.y * row.handFactor, 0});
    }
    Show(DailyAbility, true);
    if (DailyAbilityTxt) DailyAbilityTxt->gameObject()->SetActive(true);
    engine::Ref<TutorialScript> self(this);
    auto sequence = ShowPattern(DailyAbility);
    sequence.InsertCallback(0.5f, [self] {
        if (self) self->RandomAlienVoice();
    });
    sequence.AppendInterval(2.5f);
    // The entrance and the interval add up to 3 s, and then the bee step opens the tap catcher.
    // Other types leave TapScreen as it is.
    if (bee)
        sequence.AppendCallback([self] {
            if (self && self->TapScreen) self->TapScreen->gameObject()->SetActive(true);
        });
}

void TutorialScript::CanYouGatherDailyChallenge() {
    step = "CanYouGatherDailyChallenge";
    Show(DailySpinnerSide, true);
    if (DailySpinnerSideTxt) DailySpinnerSideTxt->gameObject()->SetActive(true);
    SetText(DailySpinnerSideTxt, dailyCan);
    if (DailySpinnerSide) DailySpinnerSide->transform()->SetLocalScale({0, 0, 0});
    engine::Ref<TutorialScript> self(this);
    auto sequence = Tweens::Sequence();
    sequence.SetTarget(this);
    sequence.AppendInterval(1.5f);
    // ShowPattern does its setup while the sequence is being built, so the layer takes touches at
    // once although the fade starts at 1.5 s. The step lasts 1.5 + 0.5 + 2.5 = 4.5 s, with the
    // voice at 0.5 s.
    sequence.Append(ShowPattern(DailySpinnerSide));
    sequence.InsertCallback(0.5f, [self] {
        if (self) self->RandomAlienVoice();
    });
    sequence.AppendInterval(2.5f);
    // The board's touch blocker must not outlive this step, however it ends: a close stops the
    // sequence, and the blocker is lifted then as well.
    auto done = std::make_shared<bool>(false);
    engine::Ref<engine::GameObject> blocker = PreventDealing;
    // Completion and kill both call this, and the flag makes the second call do nothing. A kill
    // lifts the blocker but does not open the tap catcher. The blocker is captured on its own, so
    // lifting it does not depend on the overlay's ref.
    auto end = [self, blocker, done](bool completed) {
        if (*done) return;
        *done = true;
        if (blocker) blocker->SetActive(false);
        if (completed && self && self->TapScreen) self->TapScreen->gameObject()->SetActive(true);
    };
    sequence.OnComplete([end] { end(true); }).OnKill([end] { end(false); });
}

void TutorialScript::TryCollectDailyChallenge() {
    step = "TryCollectDailyChallenge";
    Show(DailyAbility, true);
    if (DailyAbilityTxt) DailyAbilityTxt->gameObject()->SetActive(true);
    SetText(DailyAbilityTxt, dailyTry);
    engine::Ref<TutorialScript> self(this);
    auto sequence = ShowPattern(DailyAbility);
    sequence.InsertCallback(0.5f, [self] {
        if (self) self->RandomAlienVoice();
    });
    sequence.AppendInterval(2.5f);
    sequence.AppendCallback([self] {
        if (self && self->TapScreen) self->TapScreen->gameObject()->SetActive(true);
    });
}

void TutorialScript::DailyPopUpTutorial() {
    step = "DailyPopUpTutorial";
    // The hand points at the popup's gift and leaves its buttons to be pressed.
    TakeTouches(false);
    giftPos = Gift ? Gift->transform()->position() : Vector3{};
    if (!Hand) return;
    // The hand flies from the world origin to 25 units below the gift, so a gift at y 300 gives
    // 275. The card and the pulse wait until it arrives.
    Hand->transform()->SetPosition({0, 0, 0});
    Hand->SetActive(true);
    SetText(GetYourRevealTxt, dailyPopUp);
    engine::Ref<TutorialScript> self(this);
    auto sequence = Tweens::Sequence();
    sequence.SetTarget(this);
    sequence.Append(Tweens::Move(Hand->transform(), {giftPos.x, giftPos.y - 25, giftPos.z}, 0.5f));
    sequence.AppendCallback([self] {
        if (!self) return;
        if (self->GetYourRevealTxt) self->GetYourRevealTxt->gameObject()->SetActive(true);
        Show(self->GetYourReveal, true);
        self->HandEffect();
    });
}

void TutorialScript::DiscoverSpinner() {
    step = "DiscoverSpinner";
    if (SpinnerCard) Lift(SpinnerCard->GetComponent<ui::Canvas>(), 3);
    if (Hand) {
        engine::Transform* hand = Hand->transform();
        if (SpinnerCard) hand->SetPosition(SpinnerCard->transform()->position());
        Vector3 local = hand->localPosition();
        hand->SetLocalPosition({local.x, local.y - handSize.y, 0});
        Hand->SetActive(true);
    }
    Show(DailySpinnerSide, true);
    SetText(DailySpinnerSideTxt, spinnerSide);
    engine::Ref<TutorialScript> self(this);
    auto sequence = ShowPattern(DailySpinnerSide);
    sequence.InsertCallback(0.25f, [self] {
        if (self) self->RandomAlienVoice();
    });
    sequence.OnComplete([self] {
        if (self) self->HandEffect();
    });
}

// Swaps the side card for the lower one: the layer clears by 0.2 s, pauses until 1.7 s, darkens
// with the new card by 2.2 s and holds until 4.7 s. The voice sits at an absolute 1.5 s, just
// before the new card grows.
void TutorialScript::ShuffleTheSpinner() {
    step = "ShuffleTheSpinner";
    if (SpinnerCard) Drop(SpinnerCard->GetComponent<ui::Canvas>());
    Show(Hand, false);
    Show(DailySpinnerSide, false);
    // Stays hidden until the last callback, at 4.7 s, shows it again together with the tap
    // catcher.
    Show(ShuffleButton, false);
    Show(SpinnerDown, true);
    SetText(SpinnerDownTxt, spinnerDown);
    if (SpinnerDown) SpinnerDown->transform()->SetLocalScale({0, 0, 0});
    engine::Ref<TutorialScript> self(this);
    auto sequence = Tweens::Sequence();
    sequence.SetTarget(this);
    if (PopupLayer) sequence.Append(ui::UITweens::Fade(PopupLayer.get(), 0, 0.2f));
    else sequence.AppendInterval(0.2f);
    if (DailySpinnerSide) sequence.Join(Tweens::Scale(DailySpinnerSide->transform(), 0, 0.2f));
    sequence.AppendInterval(1.5f);
    if (PopupLayer) sequence.Append(ui::UITweens::Fade(PopupLayer.get(), 0.8f, 0.5f));
    else sequence.AppendInterval(0.5f);
    if (SpinnerDown) sequence.Join(Tweens::Scale(SpinnerDown->transform(), 1, 0.5f));
    sequence.AppendInterval(2.5f);
    sequence.InsertCallback(1.5f, [self] {
        if (self) self->RandomAlienVoice();
    });
    sequence.AppendCallback([self] {
        if (!self) return;
        if (self->TapScreen) self->TapScreen->gameObject()->SetActive(true);
        Show(self->ShuffleButton, true);
    });
}

// The common end of both closes. They kill the overlay's tweens first, or a running one could
// scale a card up again. Deactivating the object comes last and, through OnDisable, ends the
// language subscription.
void TutorialScript::ResetToRest() {
    for (const auto& card : {Matcher, DailyAbility, DailySpinnerSide, SpinnerDown}) {
        if (!card) continue;
        card->transform()->SetLocalScale({0, 0, 0});
        card->SetActive(false);
    }
    Show(Hand, false);
    Show(GetYourReveal, false);
    Show(ActDashes, false);
    Show(CatDashes, false);
    for (const auto& canvas : {LettersCanvas, RocketCanvas, HintCanvas, PointCanvas, ActCanvas, CatCanvas}) Drop(canvas);
    for (const auto& text : {MatcherTxt, DailyAbilityTxt, DailySpinnerSideTxt, SpinnerDownTxt, GetYourRevealTxt})
        SetText(text, "");
    TakeTouches(false);
    gameObject()->SetActive(false);
}

// The kill comes before the new sequence is made, because that one has the same target and would
// die with the rest. A second call during the fade stops the first close and starts the half
// second again.
void TutorialScript::HideTutorial() {
    // The hand loops and a step's sequence end here; nobody else's tweens are touched.
    Tweens::Kill(this);
    auto sequence = Tweens::Sequence();
    sequence.SetTarget(this);
    if (PopupLayer) sequence.Append(ui::UITweens::Fade(PopupLayer.get(), 0, 0.5f));
    else sequence.AppendInterval(0.5f);
    for (const auto& card : {Matcher, DailyAbility, DailySpinnerSide, SpinnerDown})
        if (card) sequence.Join(Tweens::Scale(card->transform(), 0, 0.5f));
    engine::Ref<TutorialScript> self(this);
    sequence.OnComplete([self] {
        if (!self) return;
        if (self->TapScreen) self->TapScreen->gameObject()->SetActive(false);
        Tweens::Kill(self.get());
        self->ResetToRest();
    });
}

// Closes within the call, with no fade. The kill can leave the layer partly dark, so its colour is
// set to clear directly.
void TutorialScript::CloseTutorialForHint() {
    Tweens::Kill(this);
    if (PopupLayer) PopupLayer->SetColor(engine::Color{0, 0, 0, 0});
    if (Hand) Hand->transform()->SetPosition({0, 0, 0});
    ResetToRest();
}

}  // namespace quabon
