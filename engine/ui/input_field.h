#pragma once

#include <string>

#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_event.h"

namespace ui {

// A one-line text box. Selecting it starts editing; typed text (from Input) is appended up to the
// character limit, backspace takes the last character, Return or deselecting ends the edit.
class InputField : public Selectable, public IUpdateSelectedHandler, public IPointerClickHandler {
public:
    const std::string& text() const { return text_; }
    // Cut to the character limit; raises value-changed when the text changes.
    void SetText(std::string text);
    // Code points; 0 means no limit.
    int characterLimit() const { return character_limit_; }
    void SetCharacterLimit(int limit);
    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    engine::Ref<Text> textComponent;
    // A password field shows one bullet for each code point typed; text() stays the real text.
    bool hideText = false;
    engine::Ref<Graphic> placeholder;

    UIEvent<std::string>& onValueChanged() { return on_value_changed_; }
    UIEvent<std::string>& onEndEdit() { return on_end_edit_; }
    UIEvent<std::string>& onSelect() { return on_select_; }
    UIEvent<std::string>& onDeselect() { return on_deselect_; }

    void OnSelect() override;
    void OnDeselect() override;
    void OnUpdateSelected() override;
    void OnPointerClick(PointerEventData& e) override;
    void LateUpdate() override;

private:
    std::string Limited(std::string text) const;

    std::string text_;
    int character_limit_ = 0;
    bool focused_ = false;
    UIEvent<std::string> on_value_changed_, on_end_edit_, on_select_, on_deselect_;
};

}  // namespace ui
