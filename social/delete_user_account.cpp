/*
 * Drives the deletion dialog as a chain of panels that are shown and hidden by scaling them
 * between 0 and 1. Buttons and the input field are bound once in Awake, while the deletion answer
 * arrives later through the static event FirebaseScript::OnAccountDeleted, which is listened to
 * only between OnEnable and OnDisable. The confirmation leads to FirebaseScript::DeleteAccount,
 * and the answer selects the result panel. Cancelling and restarting both end in HideAllThenClose,
 * which switches the whole object off.
 */
#include "social/delete_user_account.h"

#include <algorithm>
#include <cctype>

#include "app/audio_manager_script.h"
#include "app/game_manager_script.h"
#include "app/game_platform.h"
#include "app/ui_loading.h"
#include "app/ui_manageer.h"
#include "crossword/reward_popups_manager.h"
#include "engine/tween/tweens.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "social/firebase_script.h"

namespace quabon {
namespace {

std::string Lower(std::string text) {
    // The parameter is unsigned char because std::tolower is undefined for negative values other
    // than EOF, which a plain char may hold for non-ASCII bytes.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// For "  confirm " first is 2 and last is 8, so 7 characters are kept. Text made only of
// whitespace gives an empty string.
std::string Trimmed(const std::string& text) {
    auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

void Click() {
    if (AudioManagerScript::Instance) AudioManagerScript::Instance->PlayClick();
}

}  // namespace

void DeleteUserAccount::Awake() {
    auto bind = [this](const engine::Ref<ui::Button>& button, void (DeleteUserAccount::*method)()) {
        if (button) button->onClick().AddListener(this, method);
    };
    bind(Cancel, &DeleteUserAccount::CancelDelete);
    bind(PermanetCancel, &DeleteUserAccount::CancelDelete);
    bind(CancelNotDeleted, &DeleteUserAccount::CancelDelete);
    bind(Delete, &DeleteUserAccount::ShowDeleteApprovement);
    bind(Refresh, &DeleteUserAccount::RestartTheGame);
    bind(Quit, &DeleteUserAccount::QuitGame);
    engine::Ref<DeleteUserAccount> self(this);
    // These two buttons share DeletePermenant but need different arguments, so they use lambdas
    // under a text key instead of a bound method. The Ref is tested at click time in case the
    // dialog is gone by then.
    if (PermanetDelete) PermanetDelete->onClick().AddListener(this, "PermanetDelete", [self] {
        if (self) self->DeletePermenant(true);
    });
    if (Retry) Retry->onClick().AddListener(this, "Retry", [self] {
        if (self) self->DeletePermenant(false);
    });
    if (InputTxt) InputTxt->onValueChanged().AddListener(this, &DeleteUserAccount::SetDeleteButton);
}

void DeleteUserAccount::OnEnable() {
    // Removing first keeps a single subscription even when one is already present, so one answer
    // never runs the panel animation twice.
    FirebaseScript::OnAccountDeleted.Remove(this, &DeleteUserAccount::DeleteAccountResponse);
    FirebaseScript::OnAccountDeleted.Add(this, &DeleteUserAccount::DeleteAccountResponse);
}

void DeleteUserAccount::OnDisable() { FirebaseScript::OnAccountDeleted.Remove(this, &DeleteUserAccount::DeleteAccountResponse); }
// The event is static and outlives this object, so the handler must be gone before the object is.
void DeleteUserAccount::OnDestroy() { FirebaseScript::OnAccountDeleted.Remove(this, &DeleteUserAccount::DeleteAccountResponse); }

// Only scales the caution panel up. HideAllThenClose leaves the object inactive, so activating it
// again is up to the caller.
void DeleteUserAccount::Show() {
    Click();
    if (CautionMessage) engine::Tweens::Scale(CautionMessage->transform(), 1, PanelSeconds);
}

void DeleteUserAccount::ShowDeleteApprovement() {
    Click();
    if (InputTxt) InputTxt->SetText("");
    // The button is locked here directly, so it does not matter whether clearing the text raises
    // onValueChanged.
    if (PermanetDelete) PermanetDelete->SetInteractable(false);
    auto sequence = engine::Tweens::Sequence();
    if (CautionMessage) sequence.Append(engine::Tweens::Scale(CautionMessage->transform(), 0, PanelSeconds));
    if (DeleteMessage) sequence.Append(engine::Tweens::Scale(DeleteMessage->transform(), 1, PanelSeconds));
}

// Runs on each edit of the field. Case is ignored, so "Confirm" unlocks the button and "confir"
// locks it again.
void DeleteUserAccount::SetDeleteButton(std::string value) {
    if (PermanetDelete) PermanetDelete->SetInteractable(Lower(value) == "confirm");
}

// The delete button passes true and the typed word is checked again; Retry passes false because
// the player already confirmed before the first attempt. The outcome is not known on return, it
// comes through DeleteAccountResponse.
void DeleteUserAccount::DeletePermenant(bool needToCheck) {
    Click();
    bool confirmed = !needToCheck || (InputTxt && Lower(Trimmed(InputTxt->text())) == "confirm");
    if (confirmed && FirebaseScript::Instance) FirebaseScript::Instance->DeleteAccount();
}

void DeleteUserAccount::DeleteAccountResponse(bool result) {
    auto sequence = engine::Tweens::Sequence();
    if (DeleteMessage) sequence.Append(engine::Tweens::Scale(DeleteMessage->transform(), 0, PanelSeconds));
    // Exactly one result panel is chosen, and it grows only after the confirmation has shrunk,
    // since both steps are appended to one sequence.
    const auto& shown = result ? ResponseDeletedMessage : ResponseNotDeletedMessage;
    if (shown) sequence.Append(engine::Tweens::Scale(shown->transform(), 1, PanelSeconds));
}

void DeleteUserAccount::CancelDelete() {
    Click();
    HideAllThenClose();
}

void DeleteUserAccount::RestartTheGame() {
    auto game = GameManagerScript::Instance;
    if (game && game->Loader) game->Loader->PlayPlanets(true, 0.4f);
    if (Manager) Manager->ReturnMenuToItsPosition();
    Click();
    HideAllThenClose();
    // The fresh start has ended before the deleted panel showed: the new player begins where any
    // new player does, on the first level, and the loading planets go with that scene's load.
    if (!game) return;
    Reward_Popups_Manager::Popup_Index = 2;
    game->LoadLevel(game->Current_Level, GameMode::Career, nullptr);
}

void DeleteUserAccount::QuitGame() {
    Click();
    if (auto* platform = GamePlatform::GetOrNull()) platform->device().quit();
}

void DeleteUserAccount::HideAllThenClose() {
    auto sequence = engine::Tweens::Sequence();
    bool first = true;
    for (const auto* panel : {&CautionMessage, &DeleteMessage, &ResponseDeletedMessage, &ResponseNotDeletedMessage}) {
        if (!*panel) continue;
        auto tween = engine::Tweens::Scale((*panel)->transform(), 0, PanelSeconds);
        // The first tween is appended and the others join it, so all panels shrink together in
        // 0.15 seconds instead of one after another in 0.6. Missing panels are skipped, and the
        // flag makes the first one present start the group.
        if (first) sequence.Append(tween);
        else sequence.Join(tween);
        first = false;
    }
    // The object is deactivated only after the shrinking ends, otherwise the animation would not
    // be seen. The Ref covers its destruction in the meantime.
    engine::Ref<engine::GameObject> object(gameObject());
    sequence.OnComplete([object] {
        if (object) object->SetActive(false);
    });
}

}  // namespace quabon
