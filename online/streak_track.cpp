/*
 * Places a win streak on a repeating twelve-position track, tells which chest it reaches and draws
 * the steps and chests. ChestAt asks for an exact landing, while ChestWon also accepts positions
 * past the chest.
 */
#include "online/streak_track.h"

namespace quabon {

namespace {

// Track positions of the nine steps: 1-3, 5-7, 9-11 (4, 8 and 12 are the chests).
constexpr std::array<int, 9> kStepPosition{1, 2, 3, 5, 6, 7, 9, 10, 11};

void Show(const engine::Ref<ui::Image>& image, const ui::Sprite& sprite) {
    if (image) image->SetSprite(sprite);
}

}  // namespace

int StreakPosition(int streak) {
    // The remainder keeps the sign of streak in C++, so -1 gives -1 and is lifted to 11.
    const int p = streak % 12;
    return p < 0 ? p + 12 : p;
}

StreakChest ChestAt(int streak) {
    switch (StreakPosition(streak)) {
        case 4: return StreakChest::Green;
        case 8: return StreakChest::Red;
        // 0, 12 and 24 all sit at position 0; the test on streak keeps a player without wins from
        // getting the blue chest.
        case 0: return streak > 0 ? StreakChest::Blue : StreakChest::None;
        default: return StreakChest::None;
    }
}

StreakChestPrize PrizeOf(StreakChest chest) {
    switch (chest) {
        case StreakChest::Green: return {3, 0, 50, 1};
        case StreakChest::Red: return {0, 3, 150, 1};
        case StreakChest::Blue: return {3, 3, 200, 1};
        case StreakChest::None: break;
    }
    return {};
}

bool ChestWon(StreakChest chest, int streak) {
    const int p = StreakPosition(streak);
    switch (chest) {
        case StreakChest::Green: return p >= 4;
        case StreakChest::Red: return p >= 8;
        case StreakChest::Blue: return p == 0 && streak > 0;
        case StreakChest::None: break;
    }
    return false;
}

void DrawStreakTrack(const StreakTrack& track, int streak) {
    // At streak 9 the steps up to position 9 are big, 10 and 11 small, green and red open and blue
    // closed.
    const int p = StreakPosition(streak);
    for (std::size_t i = 0; i < track.steps.size(); ++i)
        Show(track.steps[i], p >= kStepPosition[i] ? track.big : track.small);
    Show(track.prize1, ChestWon(StreakChest::Green, streak) ? track.greenOpen : track.greenClose);
    Show(track.prize2, ChestWon(StreakChest::Red, streak) ? track.redOpen : track.redClose);
    Show(track.prize3, ChestWon(StreakChest::Blue, streak) ? track.blueOpen : track.blueClose);
}

}  // namespace quabon
