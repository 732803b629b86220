#pragma once

// The twelve-win streak track, drawn the same way on the online page and on the match result popup:
// nine steps and three chests over position p = streak mod 12.

#include <array>

#include "engine/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"

namespace quabon {

struct StreakTrack {
    std::array<engine::Ref<ui::Image>, 9> steps;  // one .. nine
    engine::Ref<ui::Image> prize1, prize2, prize3;  // green, red, blue chests
    ui::Sprite small, big, greenOpen, greenClose, redOpen, redClose, blueOpen, blueClose;
};

enum class StreakChest { None, Green, Red, Blue };

// What a chest pays on the win that reaches it exactly.
struct StreakChestPrize {
    int blueCards = 0, purpleCards = 0, coins = 0, stars = 0;
};

int StreakPosition(int streak);
// Which chest the streak stands on: green at 4, red at 8, blue at 0 once the streak is above 0.
StreakChest ChestAt(int streak);
StreakChestPrize PrizeOf(StreakChest chest);
// Whether a chest is already won at this streak (it shows open).
bool ChestWon(StreakChest chest, int streak);
void DrawStreakTrack(const StreakTrack& track, int streak);

}  // namespace quabon
