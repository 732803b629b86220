/*
 * Checks the win-streak track in two ways: what gets drawn for a streak, and what the chest
 * reached by it pays. The drawing test gives images and letter-named sprites to a bare track, lets
 * DrawStreakTrack fill it, and reads the sprite names back as a string, so a whole picture
 * compares in one line. The prize test goes from streak to chest to prize without any images. Both
 * rely on a cycle of twelve wins with chests at the 4th, 8th and 12th.
 */
#include "online/streak_track.h"

#include "engine/core.h"
#include "engine/engine.h"

#include <gtest/gtest.h>

#include <string>

namespace quabon {
namespace {

// One letter per image of the track: steps one..nine, then the green, red and blue chests.
// 'B' big step, 's' small step, 'O' open chest, 'c' closed chest.
std::string Drawn(int streak) {
    // Declared first so that it is destroyed last, after the track has released its references to
    // the images.
    engine::Engine running;
    auto image = [] { return engine::Ref<ui::Image>(engine::GameObject::Create("Image")->AddComponent<ui::Image>()); };
    StreakTrack track;
    for (auto& step : track.steps) step = image();
    track.prize1 = image();
    track.prize2 = image();
    track.prize3 = image();
    // The sprite names are single letters, so reading a name back tells which sprite was chosen.
    track.small = "s";
    track.big = "B";
    track.greenOpen = track.redOpen = track.blueOpen = "O";
    track.greenClose = track.redClose = track.blueClose = "c";
    DrawStreakTrack(track, streak);
    std::string out;
    for (const auto& step : track.steps) out += step->sprite().name;
    out += " ";
    for (const auto* chest : {&track.prize1, &track.prize2, &track.prize3}) out += (*chest)->sprite().name;
    return out;
}

TEST(StreakTrack, DrawsStepsAndChestsFromThePositionInTheCycle) {
    struct Case { int streak; const char* drawn; };
    // Chest wins light no step of their own: streak 4 keeps three big steps and opens green, and 5
    // lights the fourth. At 12 the steps and the first two chests are already reset while blue
    // shows open; 13 then looks like 1.
    for (const Case& c : {Case{0, "sssssssss ccc"}, Case{1, "Bssssssss ccc"}, Case{3, "BBBssssss ccc"},
                          Case{4, "BBBssssss Occ"}, Case{5, "BBBBsssss Occ"}, Case{8, "BBBBBBsss OOc"},
                          Case{11, "BBBBBBBBB OOc"}, Case{12, "sssssssss ccO"}, Case{13, "Bssssssss ccc"},
                          Case{16, "BBBssssss Occ"}})
        EXPECT_EQ(Drawn(c.streak), c.drawn) << "streak " << c.streak;
}

TEST(StreakTrack, PaysTheChestOnlyOnTheWinThatReachesIt) {
    struct Case { int streak; StreakChest chest; int blue, purple, coins; };
    // Chests repeat with the cycle: 16 is 12 + 4 and pays green again, 24 is twice 12 and pays
    // blue. A streak just past a chest, such as 13, pays nothing.
    for (const Case& c : {Case{0, StreakChest::None, 0, 0, 0}, Case{3, StreakChest::None, 0, 0, 0},
                          Case{4, StreakChest::Green, 3, 0, 50}, Case{8, StreakChest::Red, 0, 3, 150},
                          Case{12, StreakChest::Blue, 3, 3, 200}, Case{16, StreakChest::Green, 3, 0, 50},
                          Case{24, StreakChest::Blue, 3, 3, 200}, Case{13, StreakChest::None, 0, 0, 0}}) {
        EXPECT_EQ(ChestAt(c.streak), c.chest) << "streak " << c.streak;
        const auto prize = PrizeOf(ChestAt(c.streak));
        EXPECT_EQ(prize.blueCards, c.blue) << "streak " << c.streak;
        EXPECT_EQ(prize.purpleCards, c.purple) << "streak " << c.streak;
        EXPECT_EQ(prize.coins, c.coins) << "streak " << c.streak;
        EXPECT_EQ(prize.stars, c.chest == StreakChest::None ? 0 : 1) << "streak " << c.streak;
    }
}

}  // namespace
}  // namespace quabon
