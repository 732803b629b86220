#pragma once

#include "engine/core.h"
#include "engine/ui/canvas.h"

namespace quabon {

class OnlineGridUIScript;
class OnlineUILayoutManager;
class OnlineAbilitiesEffects;
class OnlineLevelPopUp;
class AIScript;
class BackgroundOnline;
class Solar_Ray;
class DictionaryTranslationPopUI;

// The match screen's objects, as BuildMatchScreen made them.
struct MatchScreenObjects {
    engine::Ref<ui::Canvas> canvas;
    engine::Ref<OnlineGridUIScript> board;  // "Grid", child 1 of "GridCanvas", tagged "Container"
    engine::Ref<OnlineUILayoutManager> screen;
    engine::Ref<OnlineAbilitiesEffects> hint, rocket, solar;
    engine::Ref<OnlineLevelPopUp> popup;
    engine::Ref<AIScript> ai;
    engine::Ref<BackgroundOnline> background;
    engine::Ref<Solar_Ray> solarRay;
    engine::Ref<DictionaryTranslationPopUI> lookUp;
};

// Builds the "Online" scene's match board, wheel, abilities, clock, emoji panel, leave popup and
// result popup in the active scene.
MatchScreenObjects BuildMatchScreen();

}  // namespace quabon
