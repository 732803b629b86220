/*
 * Tests grid building at three depths: the board that holds letters and directions, the placer
 * that fills a request from a seed, and the grid request that starts from word lists. Finished
 * grids are written out as grid text and judged by CheckGrid, so the tests hold them to rules and
 * not to one fixed layout. A request that cannot be met must come back empty.
 */
#include "tools/levelgen/crossword_placer.h"

#include <gtest/gtest.h>

#include <map>

#include "tools/levelgen/grid_checks.h"
#include "tools/levelgen/grid_request.h"
#include "tools/levelgen/placed_grid.h"

namespace quabon::levelgen {
namespace {

std::string Format(const std::vector<Placement>& placed) {
    std::string text;
    for (const Placement& p : placed) {
        // Star across from 0,0 and rats down from 3,0 give "star@0,0,0-rats@1,3,0"; the dash goes
        // before each entry but the first.
        text += (text.empty() ? "" : "-") + p.word + "@" + (p.across ? "0" : "1") + "," + std::to_string(p.x) + "," +
                std::to_string(p.y);
    }
    return text;
}

TEST(CrosswordPlacer, MeetsTheRequestAndRepeatsForTheSameSeed) {
    PlacerRequest request;
    request.words = {"star", "rats", "arts", "tars", "sat", "tar", "art", "rat", "tsar"};
    request.first_word = "star";
    request.entries = 6;
    request.across = 3;
    request.bonus = true;
    request.max_cols = 10;
    request.max_rows = 10;
    request.aim_cols = request.aim_rows = 7;
    request.attempts = 300;
    auto placed = PlaceCrossword(request, 42);
    ASSERT_TRUE(placed);
    ASSERT_EQ(placed->size(), 6u);
    int cols = 0, rows = 0, across = 0;
    for (const Placement& p : *placed) {
        // Measures to one past the last cell: a four-letter word across from x = 2 ends at 6,
        // while a down word takes a single column, x + 1. The largest ends are the grid's size as
        // long as it starts at 0,0.
        cols = std::max(cols, p.across ? p.x + static_cast<int>(p.word.size()) : p.x + 1);
        rows = std::max(rows, p.across ? p.y + 1 : p.y + static_cast<int>(p.word.size()));
        across += p.across ? 1 : 0;
    }
    EXPECT_EQ(across, 3);
    const GridFacts facts = CheckGrid(Format(*placed), {"star", cols, rows, true});
    // The message after << is evaluated only when the expectation fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(facts.problems.empty()) << facts.problems.front();
    EXPECT_EQ(PlaceCrossword(request, 42), placed);
}

// The board after two crossing words holds their letters and directions and nothing else: no cell
// before or past either word is touched.
TEST(PlacedGrid, HoldsExactlyTheCellsOfItsWords) {
    PlacedGrid grid;
    const int x = PlacedGrid::kOrigin, y = PlacedGrid::kOrigin;
    grid.Place("star", true, x, y);
    // The last letter of star and the first of rats are the same r at x + 3, which makes the one
    // crossing.
    ASSERT_EQ(grid.Crossings("rats", false, x + 3, y), 1);
    grid.Place("rats", false, x + 3, y);
    // The number beside each letter adds 1 for a word across and 2 for a word down, so the shared
    // r has 3.
    std::map<std::pair<int, int>, std::pair<char, int>> expected = {
        {{x, y}, {'s', 1}},         {{x + 1, y}, {'t', 1}},     {{x + 2, y}, {'a', 1}},
        {{x + 3, y}, {'r', 3}},     {{x + 3, y + 1}, {'a', 2}}, {{x + 3, y + 2}, {'t', 2}},
        {{x + 3, y + 3}, {'s', 2}},
    };
    for (int cy = 0; cy < PlacedGrid::kSize; ++cy) {
        for (int cx = 0; cx < PlacedGrid::kSize; ++cx) {
            auto it = expected.find({cx, cy});
            const char letter = it == expected.end() ? 0 : it->second.first;
            const int dirs = it == expected.end() ? 0 : it->second.second;
            EXPECT_EQ(grid.At(cx, cy), letter) << cx << "," << cy;
            EXPECT_EQ(grid.DirectionsAt(cx, cy), dirs) << cx << "," << cy;
        }
    }
    EXPECT_EQ(grid.width(), 4);
    EXPECT_EQ(grid.height(), 4);
    EXPECT_EQ(grid.CellsWith('s'), (std::vector<std::pair<int, int>>{{x, y}, {x + 3, y + 3}}));
    // The r belongs to both words but is listed once, as one cell.
    EXPECT_EQ(grid.CellsWith('r'), (std::vector<std::pair<int, int>>{{x + 3, y}}));
}

TEST(CrosswordPlacer, GivesNothingWhenTheWordsCannotFit) {
    PlacerRequest request;
    request.words = {"cat", "act"};
    request.entries = 3;
    EXPECT_FALSE(PlaceCrossword(request, 1));
    // Two words are enough for two entries, so the count no longer rules the request out and the
    // size limit has to.
    request.entries = 2;
    request.max_cols = 2;  // no three-letter word fits across or crossing
    request.max_rows = 2;
    EXPECT_FALSE(PlaceCrossword(request, 1));
}

TEST(GridRequest, AnswersWithAValidGridOrNothing) {
    WordLists lists;
    for (const char* w : {"stare", "tears", "rates", "star", "rats", "arts", "east", "seat", "tea", "eat", "ate",
                          "are", "ear", "era", "art", "rat", "tar", "sat", "set", "sea", "rest", "tear", "rate"}) {
        lists.grid.Add(w);
    }
    auto grid = GenerateGrid(lists, "stare", 7, 9);
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->wordCount, 7);
    ASSERT_EQ(grid->gridWords.size(), 7u);
    std::string text;
    for (const auto& w : grid->gridWords) {
        // Same text form as Format gives, but the direction is already a number here.
        text += (text.empty() ? "" : "-") + w.str + "@" + std::to_string(w.dir) + "," + std::to_string(w.x) + "," +
                std::to_string(w.y);
    }
    const GridFacts facts = CheckGrid(text, {"stare", grid->gridWidth, grid->gridHeight, false});
    EXPECT_TRUE(facts.problems.empty()) << facts.problems.front();
    // Three requests that must be refused: a wheel in capitals, 40 words when only 23 are listed,
    // and a wheel of a and b, which spells none of the listed words.
    EXPECT_FALSE(GenerateGrid(lists, "STARE", 3, 9));
    EXPECT_FALSE(GenerateGrid(lists, "stare", 40, 9));
    EXPECT_FALSE(GenerateGrid(lists, "ab", 1, 9));
}

}  // namespace
}  // namespace quabon::levelgen
