/*
 * Builds the four panels of the account deletion dialog under one dark layer and wires their texts
 * and buttons into a DeleteUserAccount component. The caution comes first, then the confirmation
 * with its typed word, then one panel for a deleted account and one for a failed deletion. The
 * panels share position and size. The root is returned still inactive, so the caller has to
 * activate it to show the dialog.
 */
#include "app/scenes/account_deletion_popup.h"

#include <string>

#include "app/app_language.h"
#include "app/localization_in_main.h"
#include "app/scenes/home_parts.h"
#include "app/ui_manageer.h"
#include "engine/ui/input_field.h"
#include "social/delete_user_account.h"

namespace quabon {
namespace {

using namespace home;

constexpr engine::Vector2 kPanelSize{1500, 1100};

Ref<GameObject> Panel(Transform* root, const std::string& name, const char* message_key, Ref<ui::Text>* message = nullptr) {
    auto panel = Rect(root, name, {0, 0}, kPanelSize);
    AddImage(*panel, "Popup", true);
    auto text = Label(panel->transform(), "Message", {0, 120}, {1300, 500}, 72, kSoftWhite);
    SetLocalizedText(text, message_key);
    if (message) *message = text;
    // At scale 0 in x and y the panel is active but has no extent, so showing it is a matter of
    // scaling it up.
    panel->transform()->SetLocalScale({0, 0, 1});
    return panel;
}

Ref<ui::Button> Choice(const Ref<GameObject>& panel, const std::string& name, const char* sprite, float x, const char* key,
                       Ref<ui::Text>* label = nullptr) {
    // Callers pass x as -340 or 340. With a width of 600 the two buttons then leave a gap of 80
    // between them.
    auto button = AddButton(panel->transform(), name, sprite, {x, -380}, {600, 200});
    auto text = AddText(button->transform(), "Text", 75);
    SetLocalizedText(text, key);
    if (label) *label = text;
    return button;
}

}  // namespace

Ref<GameObject> BuildAccountDeletionPopup(Transform* popups, UI_Manageer& menu, LocalizationInMain& texts) {
    auto root = Stretched(popups, "DeleteAcountPopup");
    DarkLayer(root->transform(), "DarkLayer");
    // Inactive while it is set up, so the dialog wakes with its references in place.
    root->SetActive(false);
    auto dialog = root->AddComponent<DeleteUserAccount>();
    dialog->Manager = Ref<UI_Manageer>(&menu);

    dialog->CautionMessage = Panel(root->transform(), "CautionMessage", "CautionMessage");
    texts.DeleteTitle = AddText(Rect(dialog->CautionMessage->transform(), "Title", {0, 390}, {1400, 200})->transform(), "TitleText", 110);
    SetLocalizedText(texts.DeleteTitle, "ExitUpper");
    dialog->Cancel = Choice(dialog->CautionMessage, "Cancel", "GreenBtn", -340, "CancelBtn", &texts.DeleteCancel);
    dialog->Delete = Choice(dialog->CautionMessage, "Delete", "RedBtn", 340, "Delete");

    Ref<ui::Text> confirm_text;
    dialog->DeleteMessage = Panel(root->transform(), "DeleteMessage", "ConfirmMessage", &confirm_text);
    // The word to type goes into the message's placeholder, in every language the message is written in.
    auto fill = [](std::string message) {
        // Three characters, the placeholder itself, give way to the quoted word and a space: "Type
        // {0}here" becomes "Type "confirm" here". A message without the placeholder passes
        // unchanged, and a second placeholder would stay.
        if (auto at = message.find("{0}"); at != std::string::npos) message.replace(at, 3, "\"confirm\" ");
        return message;
    };
    // SetLocalizedText has run inside Panel, so the text is read back, filled once here and stored
    // as written, which keeps the label's record equal to what is displayed.
    if (auto label = confirm_text->gameObject()->GetComponent<LocalizedLabel>()) {
        label->format = fill;
        label->written = fill(confirm_text->text());
        confirm_text->SetText(label->written);
    }
    // This message sits higher and is 300 tall instead of 500, which leaves room for the input
    // field that the other panels don't have.
    confirm_text->transform()->SetAnchoredPosition({0, 230});
    confirm_text->transform()->SetSizeDelta({1300, 300});
    auto field = Rect(dialog->DeleteMessage->transform(), "InputTxt", {0, -80}, {1100, 190});
    AddImage(*field, "WrittenBg", true);
    dialog->InputTxt = field->AddComponent<ui::InputField>();
    dialog->InputTxt->textComponent = AddText(field->transform(), "Text", 80);
    dialog->PermanetCancel = Choice(dialog->DeleteMessage, "PermanetCancel", "GreenBtn", -340, "CancelBtn");
    dialog->PermanetDelete = Choice(dialog->DeleteMessage, "PermanetDelete", "RedBtn", 340, "Delete");

    dialog->ResponseDeletedMessage = Panel(root->transform(), "ResponseDeletedMessage", "DeleteMessage");
    dialog->Refresh = Choice(dialog->ResponseDeletedMessage, "Refresh", "GreenBtn", -340, "FreshStart");
    dialog->Quit = Choice(dialog->ResponseDeletedMessage, "Quit", "RedBtn", 340, "LeaveGame");

    dialog->ResponseNotDeletedMessage = Panel(root->transform(), "ResponseNotDeletedMessage", "NotDeletedMessage");
    // The sides are swapped here: green stands on the right and red on the left, unlike the other
    // three panels.
    dialog->Retry = Choice(dialog->ResponseNotDeletedMessage, "Retry", "GreenBtn", 340, "Retry");
    dialog->CancelNotDeleted = Choice(dialog->ResponseNotDeletedMessage, "CancelNotDeleted", "RedBtn", -340, "CancelBtn");
    return root;
}

}  // namespace quabon
