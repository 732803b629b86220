#pragma once

#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/ref.h"

namespace ui {
class Button;
class InputField;
}  // namespace ui

namespace quabon {

class UI_Manageer;

// The account deletion dialog: a caution panel, then a confirmation on which the player types
// "confirm" before the delete button works, then the deleted or not-deleted result.
class DeleteUserAccount : public engine::Behaviour {
public:
    static constexpr float PanelSeconds = 0.15f;

    engine::Ref<engine::GameObject> CautionMessage;
    engine::Ref<engine::GameObject> DeleteMessage;
    engine::Ref<engine::GameObject> ResponseDeletedMessage;
    engine::Ref<engine::GameObject> ResponseNotDeletedMessage;
    engine::Ref<ui::Button> Cancel, Delete, PermanetCancel, PermanetDelete, Refresh, Quit, Retry, CancelNotDeleted;
    engine::Ref<ui::InputField> InputTxt;
    engine::Ref<UI_Manageer> Manager;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void Show();
    void ShowDeleteApprovement();
    void SetDeleteButton(std::string value);
    void DeletePermenant(bool needToCheck);
    void DeleteAccountResponse(bool result);
    void CancelDelete();
    void RestartTheGame();
    void QuitGame();

private:
    void HideAllThenClose();
};

}  // namespace quabon
