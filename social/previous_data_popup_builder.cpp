/*
 * Builds the popup's object tree from the shared parts and stores its texts, buttons, layer and
 * panel in the FirebaseScript, through which they are reached later. The buttons get no listeners
 * here. The stored layer and panel are the pair that popup_parts::Open and Close expect.
 */
#include "social/previous_data_popup_builder.h"

#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "social/firebase_script.h"
#include "social/popup_parts.h"

namespace quabon {

void BuildPreviousDataPopup(FirebaseScript& firebase, engine::GameObject& canvas) {
    using namespace popup_parts;
    auto dark = DarkLayer(canvas, "OldDataLayer");
    auto panel = Panel(*dark->gameObject(), "GetOldDataPopUp", {1500, 1600});

    // The texts shown before the first language change; FillTexts localises them.
    firebase.PrevTitle = Label(*panel, "PrevTitle", "Previous progress", {0, 650}, 90);
    firebase.PrevUp = Label(*panel, "PrevUp", "This account already has progress", {0, 450}, 60);
    // The two level lines are empty at this point, so their text has to be set before the popup is
    // shown.
    firebase.OldLevelIndex = Label(*panel, "OldLevelIndex", "", {0, 250}, 70);
    firebase.CurrentLevelIndex = Label(*panel, "CurrentLevelIndex", "", {0, 80}, 70);
    firebase.PrevDown = Label(*panel, "PrevDown", "Which progress do you keep?", {0, -100}, 60);
    firebase.PrevNote = Label(*panel, "PrevNote", "The other progress is deleted", {0, -650}, 50);

    // Each button is 600 wide and their positions lie 700 apart, which leaves a gap of 100.
    auto choose_old = Child(*panel, "ChooseOld", {-350, -380}, {600, 200});
    choose_old->AddComponent<ui::Image>()->SetColor({0.2f, 0.7f, 0.3f, 1});
    firebase.ChooseOld = choose_old->AddComponent<ui::Button>();
    firebase.PrevYes = Label(*choose_old, "PrevYes", "Synced", {0, 0}, 60);
    auto choose_new = Child(*panel, "ChooseNew", {350, -380}, {600, 200});
    choose_new->AddComponent<ui::Image>()->SetColor({0.3f, 0.4f, 0.8f, 1});
    firebase.ChooseNew = choose_new->AddComponent<ui::Button>();
    firebase.PrevNo = Label(*choose_new, "PrevNo", "Current", {0, 0}, 60);

    firebase.OldDataLayer = dark;
    firebase.GetOldDataPopUp = panel;
    // Scale 0 hides just the panel, so the layer is switched off separately.
    dark->gameObject()->SetActive(false);
}

}  // namespace quabon
