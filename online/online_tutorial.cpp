/*
 * Walks the player through a tutorial in which each press of the next button, or of the button on
 * the tutorial's own object, moves one counter forward. Presses one to three swap text pages,
 * presses four and five fade the next button out and start a demonstration with the hand, and
 * press six saves the result and closes. The demonstrations are tween sequences that follow one
 * another through their completion handlers and end in EnableNext, which brings the button back.
 * Their target is the tutorial itself, which lets a press cut a running one short.
 */
#include "engine/core.h"
#include "online/online_tutorial.h"

#include "app/audio_manager_script.h"
#include "app/game_manager_script.h"
#include "app/ui_manageer_parts.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_tweens.h"
#include "online/online_ui_script.h"

namespace quabon {

namespace {

using namespace menu_parts;

constexpr float kNextFadeSeconds = 0.25f;
constexpr float kHandFadeSeconds = 0.5f;
constexpr float kPause = 0.5f;
constexpr float kAfterCard = 1;
// The hand presses just below the marker.
constexpr float kBelowMarker = 0.3f;

}  // namespace

void OnlineTutorial::OnEnable() {
    if (Next) {
        NextImg = Next->GetComponent<ui::Image>();
        if (!NextTxt) NextTxt = Next->GetComponentInChildren<ui::Text>();
        // Removing first keeps one listener when the object is enabled again; two would move the
        // counter by two on a single press.
        Next->onClick().RemoveListener(this, &OnlineTutorial::NextOnClick);
        Next->onClick().AddListener(this, &OnlineTutorial::NextOnClick);
    }
    skip = GetComponent<ui::Button>();
    if (skip) {
        skip->onClick().RemoveListener(this, &OnlineTutorial::NextOnClick);
        skip->onClick().AddListener(this, &OnlineTutorial::NextOnClick);
    }
}

void OnlineTutorial::StopDemonstration() {
    // Reaches the sequences of this class because they are created with SetTarget(this); a new one
    // without it would run on under the next step.
    engine::Tweens::Kill(this);
    if (Tokens) engine::Tweens::Kill(Tokens);
    if (MainScreen) engine::Tweens::Kill(MainScreen);
}

void OnlineTutorial::NextOnClick() {
    ++counter;
    Click();
    StopDemonstration();
    // The demonstrations switch the hand on again themselves, so it can be hidden on any press.
    if (Hand) Hand->gameObject()->SetActive(false);
    switch (counter) {
        case 1:
            SetShown(First, false);
            SetShown(Second, true);
            break;
        case 2:
            SetShown(Second, false);
            SetShown(Third, true);
            break;
        case 3:
            SetShown(Third, false);
            SetShown(Fourth, true);
            break;
        case 4: DisableNext(true); break;
        case 5: DisableNext(false); break;
        case 6: {
            // Without a manager nothing is saved, but the tutorial still closes and reports its
            // end.
            if (GameManagerScript* game = GameManagerScript::Instance.get()) {
                game->OnlineTutorial = true;
                // One card of each colour, whatever was held before.
                game->blueToken = 1;
                game->purpleToken = 1;
                game->SaveDataLocally();
            }
            // The picker goes first: the bars the page gives back stay hidden while it is open.
            if (Tokens) Tokens->gameObject()->SetActive(false);
            if (OnTutorialFinished.HasHandlers()) OnTutorialFinished.Raise();
            // Cleared after the event, so its handlers still read the value from before.
            if (GameManagerScript::Instance) GameManagerScript::Instance->returnFromIngameForOnlineTutorial = false;
            gameObject()->SetActive(false);
            break;
        }
        default: break;
    }
}

void OnlineTutorial::DisableNext(bool anim) {
    auto sequence = engine::Tweens::Sequence().SetTarget(this);
    if (NextImg) sequence.Append(ui::UITweens::Fade(NextImg.get(), 0, kNextFadeSeconds));
    if (NextTxt) sequence.Join(ui::UITweens::Fade(NextTxt.get(), 0, kNextFadeSeconds));
    engine::Ref<OnlineTutorial> self(this);
    // `anim` picks what follows the fade: true the carousel, false the cards, starting with the
    // blue one in layout 1.
    sequence.OnComplete([self, anim] {
        if (!self) return;
        if (self->Next) self->Next->gameObject()->SetActive(false);
        if (anim) self->SwitchTokensAnimation();
        else self->PlayPayTokensAnimation(1, true);
    });
}

// Hand to the marker, a press (down and up), as one step of a sequence.
void OnlineTutorial::PressAt(engine::Sequence& sequence, const engine::Ref<engine::GameObject>& marker, float move,
                             float press) {
    if (!Hand) return;
    engine::Transform* hand = Hand->transform();
    // Without a marker the hand presses where it stands.
    if (marker) {
        const engine::Vector3 at = marker->transform()->position();
        sequence.Append(engine::Tweens::Move(hand, {at.x, at.y - kBelowMarker, at.z}, move));
    }
    sequence.Append(engine::Tweens::Scale(hand, 0.9f, press));
    sequence.Append(engine::Tweens::Scale(hand, 1, press));
}

// With the hand and both markers present this lasts 4.1 seconds: 0.5 to fade in, then twice 0.5 to
// move, 0.8 to press and 0.5 to pause.
void OnlineTutorial::SwitchTokensAnimation() {
    SetShown(Fourth, false);
    SetShown(Fifth, true);
    if (Tokens) Tokens->gameObject()->SetActive(true);
    if (Hand) Hand->gameObject()->SetActive(true);
    engine::Ref<OnlineTutorial> self(this);
    auto slide = [self](bool shorter) {
        return [self, shorter] {
            if (self && self->Tokens) self->Tokens->SlideDifficulty(shorter);
        };
    };
    auto sequence = engine::Tweens::Sequence().SetTarget(this);
    if (Hand) sequence.Append(ui::UITweens::Fade(Hand.get(), 1, kHandFadeSeconds));
    PressAt(sequence, Right, 0.5f, 0.4f);
    sequence.AppendCallback(slide(false));
    sequence.AppendInterval(kPause);
    PressAt(sequence, Left, 0.5f, 0.4f);
    sequence.AppendCallback(slide(true));
    sequence.AppendInterval(kPause);
    sequence.OnComplete([self] {
        if (self) self->EnableNext();
    });
}

// Runs twice for one press: layout 1 with the blue card ends by calling it again for layout 2 with
// the purple one, and that run ends in EnableNext. Each takes 1.75 seconds: 0.25 to move, 0.5 to
// press and 1 to wait.
void OnlineTutorial::PlayPayTokensAnimation(int layout, bool blue) {
    if (layout == 1) {
        SetShown(Fifth, false);
        SetShown(Sixth, true);
        if (Tokens) Tokens->SetWheelsForTutorial(0);
    } else if (Tokens) {
        Tokens->SetupLayout(2);
        Tokens->SetWheelsForTutorial(1);
    }
    if (Hand) Hand->gameObject()->SetActive(true);
    engine::Ref<OnlineTutorial> self(this);
    auto sequence = engine::Tweens::Sequence().SetTarget(this);
    PressAt(sequence, PayToken, 0.25f, 0.25f);
    // Shown only: no stake is recorded and no search starts.
    sequence.AppendCallback([self, blue] {
        if (self && self->MainScreen) self->MainScreen->AnimateToken(blue, true, false);
    });
    sequence.AppendInterval(kAfterCard);
    sequence.OnComplete([self, layout] {
        if (!self) return;
        if (layout == 1) self->PlayPayTokensAnimation(2, false);
        else self->EnableNext();
    });
}

void OnlineTutorial::EnableNext() {
    if (Next) Next->gameObject()->SetActive(true);
    auto sequence = engine::Tweens::Sequence().SetTarget(this);
    // Without a hand an interval of the same length keeps the button's return at the same moment.
    if (Hand) sequence.Append(ui::UITweens::Fade(Hand.get(), 1, kNextFadeSeconds));
    else sequence.AppendInterval(kNextFadeSeconds);
    if (NextImg) sequence.Append(ui::UITweens::Fade(NextImg.get(), 1, kNextFadeSeconds));
    if (NextTxt) sequence.Join(ui::UITweens::Fade(NextTxt.get(), 1, kNextFadeSeconds));
}

}  // namespace quabon
