#pragma once

#include "engine/game_object.h"
#include "engine/ref.h"

namespace quabon {

class OnlineUIScript;
class UI_Manageer;
class ChooseDifficultyScript;

// The online page's objects on its page root: the main panel with its buttons, the greeting, the
// online-friends badge, the streak track with its prize view and the name and picture popup.
engine::Ref<OnlineUIScript> BuildOnlinePageObjects(engine::Transform* page);

// What the page shows over the word-length picker and the bars (the waiting panels, the card in
// flight, the matching screen, the friend picker's place), and its links to the home screen's bars,
// panels and popups. `picker` is the word-length picker's object; the rest come from `menu`.
void BuildOnlinePageOverlays(OnlineUIScript& online, engine::Transform* popups, engine::GameObject& picker,
                             UI_Manageer& menu);

// The online tutorial on its object (the home screen's "OnlineTutorial"): six pages, the next
// button, the hand and the markers on the picker where the hand presses.
void BuildOnlineTutorial(engine::GameObject& tutorial, OnlineUIScript& online, engine::GameObject& picker);

}  // namespace quabon
