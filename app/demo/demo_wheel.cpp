/*
 * Turns pointer events on the letter discs into a word. A press calls Begin, entering further
 * discs calls Add, and a release calls End, which passes the word to on_word. The shared state is
 * chosen_, which is non-empty exactly while a word is being spelled, and each change to it is
 * followed by Refresh so that the word box agrees. Update redraws the line and handles the step
 * back.
 */
#include "app/demo/demo_wheel.h"

#include "engine/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/input.h"
#include "engine/ui/screen.h"

namespace demo {
namespace {

const engine::Color kChosenText = engine::Color::FromBytes(129, 64, 28);
const engine::Color kRestingText = engine::Color::FromBytes(77, 77, 77);
const engine::Color kWordText = engine::Color::FromBytes(248, 215, 76);
// Indexed by the letter count minus one, so a three-letter word takes 292.
const float kBoxWidths[8] = {176, 224, 292, 394, 476, 572, 688, 838};

}  // namespace

void DemoLetter::OnPointerDown(ui::PointerEventData&) {
    if (wheel && !wheel->spelling() && !connected) wheel->Begin(this);
}

void DemoLetter::OnPointerEnter(ui::PointerEventData&) {
    // A disc already in the word is skipped, so it gives its letter at most once per word.
    if (wheel && wheel->spelling() && !connected) wheel->Add(this);
}

void DemoLetter::OnPointerUp(ui::PointerEventData&) {
    if (wheel) wheel->End();
}

void DemoLetter::SetChosen(bool chosen) {
    connected = chosen;
    if (disc) disc->SetSprite(chosen ? "Pressed" : "Normal");
    if (label) label->SetColor(chosen ? kChosenText : kRestingText);
}

std::string DemoWheel::word() const {
    std::string w;
    for (const auto& l : chosen_)
        if (l && l->label) w += l->label->text();
    return w;
}

void DemoWheel::Begin(DemoLetter* letter) {
    chosen_ = {letter};
    letter->SetChosen(true);
    Refresh();
}

void DemoWheel::Add(DemoLetter* letter) {
    chosen_.emplace_back(letter);
    letter->SetChosen(true);
    Refresh();
}

void DemoWheel::End() {
    if (!spelling()) return;
    // The word is read before the letters are cleared, and the callback comes last, so on_word
    // meets a wheel that is already idle.
    std::string w = word();
    for (auto& l : chosen_)
        if (l) l->SetChosen(false);
    chosen_.clear();
    Refresh();
    if (on_word && !w.empty()) on_word(w);
}

void DemoWheel::Refresh() {
    if (word_text) word_text->SetText(word());
    if (word_box) {
        std::size_t n = chosen_.size();
        word_box->gameObject()->SetActive(n > 0);
        // A word longer than eight letters keeps the box of the eighth.
        if (n >= 1 && n <= 8) {
            word_box->SetSprite("WrittenBg_" + std::to_string(n));
            word_box->transform()->SetSizeDelta({kBoxWidths[n - 1], 135});
        }
    }
    if (word_text) word_text->SetColor(kWordText);
}

void DemoWheel::Update() {
    if (!line) return;
    if (!spelling()) {
        line->SetPoints({});
        return;
    }
    engine::Vector2 finger = ui::Screen::ScreenToCanvas(ui::Input::mousePosition());
    // Back toward the letter before the last: take the last letter off.
    if (chosen_.size() >= 2 && chosen_[chosen_.size() - 2]) {
        engine::Vector2 previous = chosen_[chosen_.size() - 2]->transform()->position();
        // At most one letter comes off per frame, and the first one stays until the release.
        if ((finger - previous).magnitude() < retreat_distance) {
            if (chosen_.back()) chosen_.back()->SetChosen(false);
            chosen_.pop_back();
            Refresh();
        }
    }
    std::vector<engine::Vector2> points;
    engine::Transform* space = line->transform();
    // Points are converted from world positions to the line's own space.
    for (const auto& l : chosen_)
        if (l) points.push_back(space->InverseTransformPoint(l->transform()->position()));
    points.push_back(space->InverseTransformPoint(engine::Vector3(finger)));
    line->SetPoints(std::move(points));
}

void DemoWheel::Shuffle() {
    if (spelling() || letters.size() < 2) return;
    std::vector<engine::Vector2> places;
    // All places are read before a tween starts. With five letters, the last one goes to place 0.
    for (auto& l : letters) places.push_back(l->transform()->anchoredPosition());
    for (std::size_t i = 0; i < letters.size(); ++i)
        engine::Tweens::AnchorPos(letters[i]->transform(), places[(i + 1) % places.size()], 0.5f)
            .SetEase(engine::Ease::OutQuart);
}

}  // namespace demo
