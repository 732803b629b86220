// The spelled-word box's feedback: the delayed hide after a found word, the hide at once and the
// shake of a wrong word, each ending in the reset that frees the wheel again.
#include "crossword/letter.h"
#include "crossword/letter_spawner.h"
#include "crossword/wheel_geometry.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"

namespace quabon {
namespace {

// Gives null for a missing box as well as for a box without an Image, so callers test only the
// result.
ui::Image* BoxImage(engine::Transform* box) { return box ? box->gameObject()->GetComponent<ui::Image>().get() : nullptr; }

// The text is looked for on the box's first child alone, so the order of the box's children
// matters.
ui::Text* BoxText(engine::Transform* box) {
    engine::Transform* first = box ? box->GetChild(0) : nullptr;
    return first ? first->gameObject()->GetComponent<ui::Text>().get() : nullptr;
}

}  // namespace

void Letter_Spawner::RecordBoxRestingPosition() {
    // A hide or shake that starts while another still runs would record the box half-way up; the
    // resting place recorded before stays the one the reset goes back to.
    if (box_feedback_running_ || !Writed_Word) return;
    Initial_Writtin_Word_Pos = Writed_Word->anchoredPosition();
}

// Turns the text to the wrong-word colour, shakes the box sideways, then lifts, shrinks and fades
// it. The colour change takes 0.1 s, the five shake moves 0.25 s and the image fade 0.2 s, which
// makes 0.55 s. The lift starts at 0.26 s and lasts 0.3 s, so it ends last and the reset comes at
// about 0.56 s.
void Letter_Spawner::Wrong_Word_Animation() {
    engine::Transform* box = Writed_Word.get();
    if (!box) return;
    RecordBoxRestingPosition();
    box_feedback_running_ = true;
    Letter::Clickable = false;

    auto s = engine::Tweens::Sequence().SetEase(engine::Ease::Linear).SetTarget(this);
    ui::Text* text = BoxText(box);
    ui::Image* image = BoxImage(box);
    if (text) s.Append(ui::UITweens::Color(text, Wrong_Word_Color, 0.1f).SetEase(engine::Ease::Linear));
    else s.AppendInterval(0.1f);
    // The last move must end on 0, because Reset_Writed_Word puts back the height and scale but
    // not the x position.
    for (float x : {50.f, -45.f, 35.f, -30.f, 0.f})
        s.Append(engine::Tweens::AnchorPosX(box, x, 0.05f).SetEase(engine::Ease::Linear));
    if (image) s.Append(ui::UITweens::Fade(image, 0, 0.2f).SetEase(engine::Ease::Linear));
    else s.AppendInterval(0.2f);
    s.Insert(0.26f, engine::Tweens::Scale(box, 0.2f, 0.2f).SetEase(engine::Ease::Linear));
    if (text) s.Insert(0.26f, ui::UITweens::Fade(text, 0, 0.2f).SetEase(engine::Ease::Linear));
    s.Insert(0.26f, engine::Tweens::AnchorPosY(box, kShakeLiftY, 0.3f).SetEase(engine::Ease::Linear));
    s.OnComplete([self = engine::Ref<Letter_Spawner>(this)] {
        if (self) self->Reset_Writed_Word();
    });
}

// Fades and shrinks the box in place; all steps start at 0 and last 0.2 s, so the reset follows
// after 0.2 s.
void Letter_Spawner::Hide_Written_Word() {
    engine::Transform* box = Writed_Word.get();
    if (!box) return;
    RecordBoxRestingPosition();
    box_feedback_running_ = true;

    auto s = engine::Tweens::Sequence().SetEase(engine::Ease::Linear).SetTarget(this);
    if (ui::Image* image = BoxImage(box)) s.Insert(0, ui::UITweens::Fade(image, 0, 0.2f).SetEase(engine::Ease::Linear));
    if (ui::Text* text = BoxText(box)) s.Insert(0, ui::UITweens::Fade(text, 0, 0.2f).SetEase(engine::Ease::Linear));
    s.Insert(0, engine::Tweens::Scale(box, 0.2f, 0.2f).SetEase(engine::Ease::Linear));
    s.OnComplete([self = engine::Ref<Letter_Spawner>(this)] {
        if (self) self->Reset_Writed_Word();
    });
}

// The method is started by its name, so a rename of Hide_Written_Word must change this string too.
void Letter_Spawner::Invoke_Hiding_Written_Word() { Invoke("Hide_Written_Word", kHideDelaySeconds); }

void Letter_Spawner::Reset_Writed_Word() {
    // Cleared before the box is looked up, so that a missing box can't leave
    // RecordBoxRestingPosition refusing new positions.
    box_feedback_running_ = false;
    engine::Transform* box = Writed_Word.get();
    if (!box) {
        // Without a box there is no tween whose end could call this, so it is called directly.
        kill_Shuffle();
        return;
    }
    box->SetSizeDelta({0, kSpelledWordBoxRestHeight});
    if (ui::Image* image = BoxImage(box)) ui::UITweens::Fade(image, 1, 0.01f);
    engine::Tweens::AnchorPosY(box, Initial_Writtin_Word_Pos.y, 0.01f);
    // The scale tween carries the callback, so kill_Shuffle waits until the box is back at full
    // size.
    engine::Tweens::Scale(box, 1.0f, 0.01f).OnComplete([self = engine::Ref<Letter_Spawner>(this)] {
        if (self) self->kill_Shuffle();
    });
    // The colour is set again because both animations fade the text to nothing, and the wrong word
    // has also recoloured it.
    if (ui::Text* text = BoxText(box)) {
        text->SetText("");
        text->SetColor(engine::Color::black());
    }
}

}  // namespace quabon
