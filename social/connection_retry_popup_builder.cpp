/*
 * Builds a dimming layer, a panel inside it, and two texts and a button inside the panel, then
 * stores the handles on the FirebaseScript passed in. No click handler is attached here.
 */
#include "social/connection_retry_popup_builder.h"

#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "social/firebase_script.h"
#include "social/popup_parts.h"

namespace quabon {

void BuildConnectionRetryPopup(FirebaseScript& firebase, engine::GameObject& canvas) {
    using namespace popup_parts;
    auto dark = DarkLayer(canvas, "FixInternetLayer");
    auto panel = Panel(*dark->gameObject(), "FixYourNetPopUp", {1400, 1000});

    // The texts shown before the first language change; FillTexts localises them.
    firebase.ReconnectUp = Label(*panel, "ReconnectUp", "No connection", {0, 300}, 90);
    firebase.ReconnectDown = Label(*panel, "ReconnectDown", "Check your internet connection and try again", {0, 50}, 60);

    auto retry = Child(*panel, "Retry", {0, -300}, {600, 200});
    retry->AddComponent<ui::Image>()->SetColor({0.2f, 0.7f, 0.3f, 1});
    // Only the handle is passed on; a listener has to be added through firebase.Retry.
    firebase.Retry = retry->AddComponent<ui::Button>();
    firebase.ReconnectRetry = Label(*retry, "ReconnectRetry", "Retry", {0, 0}, 70);

    firebase.FixInternetLayer = dark;
    firebase.FixYourNetPopUp = panel;
    // The panel and its contents hang under this layer, so switching it off hides them all.
    dark->gameObject()->SetActive(false);
}

}  // namespace quabon
