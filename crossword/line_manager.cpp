/*
 * Keeps the line on the letter wheel in step with the finger and undoes the last letter when the
 * finger goes back. Each Update moves the marker first, then measures from it to the letter before
 * the last. A letter taken off is reset on its button, removed from the line's points and dropped
 * from the shared Writed_Word, whose new length restyles the box. While First is true the marker
 * still moves, but the line is left alone.
 */
#include "crossword/line_manager.h"

#include "crossword/letter.h"
#include "crossword/wheel_geometry.h"
#include "engine/ui/input.h"
#include "engine/ui/screen.h"

namespace quabon {
namespace {

engine::Vector2 CentreOf(const engine::Transform* t) { return t->TransformPoint(t->rect().center()); }

}  // namespace

void Line_Manager::Awake() {
    // First and Writed_Word are static and outlive this object, so a word left from an earlier
    // wheel is cleared here.
    First = true;
    Writed_Word.reset();
    Letters = engine::GameObject::FindGameObjectsWithTag("Letter");
    if (auto box = engine::GameObject::FindWithTag("Writed_Word_Background")) {
        Writed_Word_Background = box->GetComponent<ui::Image>();
        wordRect = box->transform();
    }
    if (auto text = engine::GameObject::FindWithTag("Writed_Word")) Writed_Word_Text = text->GetComponent<ui::Text>();
    if (auto line = GetComponent<ui::UILineRenderer>()) line->SetColor(Line_Matarial);
}

// Returns the connector's own list, so changes made by callers alter the drawn line. Without a
// connector it hands out a shared list, emptied each time because a caller may have added to it.
std::vector<engine::Ref<engine::Transform>>& Line_Manager::points() {
    static std::vector<engine::Ref<engine::Transform>> none;
    auto connector = GetComponent<ui::UILineConnector>();
    if (!connector) {
        none.clear();
        return none;
    }
    return connector->transforms;
}

void Line_Manager::Update() {
    FollowFinger();
    if (First) return;
    auto& line = points();
    if (line.empty()) return;

    // With 5 letters and Limit_Line set, this is true from 6 points on.
    bool every_letter_in_word = Limit_Line && line.size() > Letters.size();
    if (every_letter_in_word) {
        // The line ends on the last letter; backing off toward the one before takes that letter off.
        if (line.size() > 2) BackOnLetterBeforeLast(line);
        if (distance < static_cast<float>(Retreat_Distance)) {
            TakeOffLetterAt(line.size() - 1);
            line.pop_back();
            DropLastSpelledLetter();
        }
        return;
    }
    // Also completes a removal from the frame before. With points A, B, C, marker and the finger
    // back on B, C is reset and the marker popped, leaving A, B, C; the next frame puts the marker
    // in C's place.
    line.back() = image;
    if (line.size() >= 3 && BackOnLetterBeforeLast(line)) {
        TakeOffLetterAt(line.size() - 2);
        line.pop_back();
        DropLastSpelledLetter();
    }
}

void Line_Manager::FollowFinger() {
    if (!image || !canvas) return;
    engine::Vector2 local;
    if (ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(canvas->transform(), ui::Input::mousePosition(),
                                                                     local))
        image->SetAnchoredPosition(local);
}

// Needs at least three points, since the index is size - 3. The measured value stays in distance,
// which Update also reads.
bool Line_Manager::BackOnLetterBeforeLast(const std::vector<engine::Ref<engine::Transform>>& line) {
    const auto& before_last = line[line.size() - 3];
    if (!image || !before_last) return false;
    // Measures to the centre of the point's parent if it has one, otherwise to the point itself.
    engine::Transform* button = before_last->parent() ? before_last->parent() : before_last.get();
    distance = engine::Vector2::Distance(CentreOf(image), CentreOf(button));
    return distance < static_cast<float>(Retreat_Distance);
}

void Line_Manager::TakeOffLetterAt(std::size_t index) {
    auto& line = points();
    if (index >= line.size() || !line[index]) return;
    if (auto letter = line[index]->gameObject()->GetComponent<Letter>()) letter->Reset_Button();
}

// Dropping the only letter leaves an empty word, not an absent one.
void Line_Manager::DropLastSpelledLetter() {
    if (!Writed_Word || Writed_Word->empty()) return;
    Writed_Word->pop_back();
    if (Writed_Word_Text) Writed_Word_Text->SetText(*Writed_Word);
    Change_Writed_Word_Background(static_cast<int>(Writed_Word->size()));
}

void Line_Manager::Change_Writed_Word_Background(int length) { SetTheWordBG(length); }

void Line_Manager::SetTheWordBG(int length) {
    if (!Writed_Word_Background) return;
    engine::Transform* box = Writed_Word_Background->transform();
    if (engine::Transform* area = box->GetChild(0)) area->SetSizeDelta(box->rect().size());
    Writed_Word_Background->SetColor(engine::Color::white());
    if (Writed_Word_Text) Writed_Word_Text->SetColor(kSpellingWordColor);
    auto width = SpelledWordBoxWidth(length);
    if (!width) return;
    // Reached only when SpelledWordBoxWidth gave a width, so it must give none outside 1 to 8, the
    // range of WrittenBg. A length of 3 takes the third sprite.
    Writed_Word_Background->SetSprite(WrittenBg[static_cast<std::size_t>(length - 1)]);
    box->SetSizeDelta({*width, kSpelledWordBoxHeight});
}

}  // namespace quabon
