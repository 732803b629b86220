#pragma once

#include "engine/core.h"
#include "engine/ui/canvas.h"

namespace quabon {

class OnlineGridUIScript;
class OnlineUILayoutManager;
class OnlineLevelPopUp;
class PlayOnlineAgain;
class NotEnoughCardsScript;
class XpBar;

// The match's end: the result popup with its three pages, streak track and chest panel, the star's
// experience bar, the card shortage popup with its rewarded ad and the play-again overlay.
struct ResultPopupObjects {
    engine::Ref<OnlineLevelPopUp> popup;
    engine::Ref<PlayOnlineAgain> playAgain;
    engine::Ref<NotEnoughCardsScript> notEnough;
    engine::Ref<XpBar> xp;
};

// Builds them under `canvas` and links them with the board (whose rows and wheel letters the
// overlay clears), the match screen (clock, back key) and the board's look-up button.
ResultPopupObjects BuildResultPopups(engine::Transform* canvas, OnlineGridUIScript& board, OnlineUILayoutManager& screen);

}  // namespace quabon
