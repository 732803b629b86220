/*
 * Edits a line of UTF-8 text from the typed input of each frame and reports changes, focus and the
 * end of an edit through events. Selection or a click sets focused_, and only then does
 * OnUpdateSelected take input. Changes to the text go through SetText, which applies the limit and
 * raises value-changed, while LateUpdate copies the result to the visible components.
 */
#include "engine/ui/input_field.h"

#include "engine/game_object.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input.h"

namespace ui {
namespace {

// Byte length of the first `count` code points.
std::size_t prefix_bytes(const std::string& s, int count) {
    // Continuation bytes have the form 10xxxxxx and are taken with their lead byte, so a cut never
    // splits a character: one code point of "éa" is 2 bytes.
    std::size_t i = 0;
    for (int n = 0; i < s.size() && n < count; ++n) {
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    }
    return i;
}

void pop_code_point(std::string& s) {
    while (!s.empty() && (static_cast<unsigned char>(s.back()) & 0xC0) == 0x80) s.pop_back();
    if (!s.empty()) s.pop_back();
}

}  // namespace

std::string InputField::Limited(std::string text) const {
    if (character_limit_ > 0) text.resize(prefix_bytes(text, character_limit_));
    return text;
}

void InputField::SetText(std::string text) {
    text = Limited(std::move(text));
    // Compared after the cut, so typing into a full field raises no event.
    if (text == text_) return;
    text_ = std::move(text);
    on_value_changed_.Invoke(text_);
}

void InputField::SetCharacterLimit(int limit) {
    character_limit_ = limit < 0 ? 0 : limit;
    SetText(text_);
}

void InputField::ActivateInputField() {
    if (!IsInteractable() || focused_) return;
    focused_ = true;
}

void InputField::DeactivateInputField() {
    // Return may have ended the edit already; the later deselect then does not raise end-edit
    // twice.
    if (!focused_) return;
    focused_ = false;
    on_end_edit_.Invoke(text_);
}

void InputField::OnSelect() {
    ActivateInputField();
    on_select_.Invoke(text_);
}

void InputField::OnDeselect() {
    DeactivateInputField();
    on_deselect_.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }

void InputField::OnUpdateSelected() {
    if (!focused_) return;
    if (Input::GetKeyDown(KeyCode::Return)) {
        DeactivateInputField();
        return;
    }
    const std::string& typed = Input::inputString();
    if (typed.empty()) return;
    // The frame's typing is applied to a copy and set once, so it raises at most one event: "ab\b"
    // typed after "x" gives "xa".
    std::string next = text_;
    for (std::size_t i = 0; i < typed.size(); ++i) {
        char c = typed[i];
        if (c == '\b') pop_code_point(next);
        else if (c == '\n' || c == '\r') continue;
        else next += c;
    }
    SetText(std::move(next));
}

void InputField::LateUpdate() {
    Selectable::LateUpdate();
    if (textComponent) {
        if (!hideText) {
            textComponent->SetText(text_);
        } else {
            std::string bullets;
            // Only bytes that start a code point are counted, so "né", 3 bytes long, shows two
            // bullets.
            for (unsigned char c : text_)
                if ((c & 0xC0) != 0x80) bullets += "\xE2\x80\xA2";
            textComponent->SetText(bullets);
        }
    }
    if (placeholder) placeholder->SetEnabled(text_.empty());
}

}  // namespace ui
