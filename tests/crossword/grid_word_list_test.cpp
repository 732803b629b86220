/*
 * Checks how a level's word list text becomes placed words, and how the helpers around it pick the
 * bonus word, split the extra words and letter the wheel. An entry reads
 * "word@alignment,column,row", and entries are joined by dashes. The tests call free functions on
 * short literals and share only one constant list, so their order does not matter.
 */
#include "crossword/grid_word_list.h"

#include <gtest/gtest.h>

namespace quabon::crossword {
namespace {

// Word puts the alignment last while the text puts it first: "act@0,0,1" becomes act, column 0,
// row 1, "h".
const std::vector<Word> kLevelOne{{"act", 0, 1, "h"}, {"cat", 0, 0, "v"}};

TEST(GridWordList, ParsesListsWithEmptyPiecesLikeTheCleanForm) {
    const char* lists[] = {
        "act@0,0,1-cat@1,0,0",
        "act@0,0,1--cat@1,0,0-",
        "-act@@0,,0,1-cat@1,0,0--",
    };
    for (const char* list : lists) EXPECT_EQ(ParseGridWordList(list), kLevelOne) << list;
}

// The alignment is compared as text, not as a number, so "01" and " 0" give "v" although both
// would parse to zero.
TEST(GridWordList, OnlyTheExactTextZeroMeansAcross) {
    struct Case {
        const char* entry;
        const char* alignment;
    } cases[] = {{"cat@0,0,0", "h"}, {"cat@1,0,0", "v"}, {"cat@01,0,0", "v"}, {"cat@ 0,0,0", "v"}, {"cat@7,0,0", "v"}};
    for (const Case& c : cases) {
        std::vector<Word> words = ParseGridWordList(c.entry);
        ASSERT_EQ(words.size(), 1u) << c.entry;
        EXPECT_EQ(words[0].wordAlignment, c.alignment) << c.entry;
        EXPECT_EQ(words[0].xAxis, 0);
        EXPECT_EQ(words[0].yAxis, 0);
    }
}

TEST(GridWordList, PositionsAcceptBlanksAndSignsAndSkipMalformedEntries) {
    EXPECT_EQ(ParseGridWordList("cat@0, 4 ,+2"), (std::vector<Word>{{"cat", 4, 2, "h"}}));
    // No placement, too few fields, and a position that is not a number: skipped,
    // and the good entry after them still loads.
    EXPECT_EQ(ParseGridWordList("dog-cat@0,1-cow@0,x,1-act@0,0,1"), (std::vector<Word>{{"act", 0, 1, "h"}}));
    // The column does not fit a 32-bit int, so the entry is dropped rather than clamped or
    // wrapped.
    EXPECT_EQ(ParseGridWordList("cat@0,99999999999,1"), std::vector<Word>{});
    EXPECT_TRUE(ParseGridWordList("").empty());
}

TEST(GridWordList, GeneratedGridsKeepEmptyWordsUntilRemoved) {
    std::vector<GridWord> grid;
    // Entry 3 has alignment 1, column 3 and row 6. Entries 0 and 1 have empty words, so 7 of the 9
    // remain after the removal.
    for (int i = 0; i < 9; ++i) grid.push_back({i < 2 ? "" : "w" + std::to_string(i), i % 2, i, 2 * i});
    std::vector<Word> words = FillWordsList(grid);
    ASSERT_EQ(words.size(), 9u);
    EXPECT_EQ(words[3], (Word{"w3", 3, 6, "v"}));
    EXPECT_EQ(words[2].wordAlignment, "h");
    RemoveUnNeededElements(words);
    EXPECT_EQ(words.size(), 7u);
    EXPECT_EQ(words.front().word, "w2");
}

// "idea" is placed twice and the earlier placement wins. An unknown or empty bonus word gives a
// default Word, not an error.
TEST(GridWordList, BonusWordIsTheFirstMatchIgnoringCase) {
    const std::vector<Word> words = ParseGridWordList("idea@0,0,0-true@1,5,0-idea@0,0,4");
    EXPECT_EQ(ChooseBonusWord(words, "TRUE"), (Word{"true", 5, 0, "v"}));
    EXPECT_EQ(ChooseBonusWord(words, "idea"), (Word{"idea", 0, 0, "h"}));
    EXPECT_EQ(ChooseBonusWord(words, "none"), Word{});
    EXPECT_EQ(ChooseBonusWord(words, ""), Word{});
}

TEST(GridWordList, ExtraWordsAndWheelLetters) {
    EXPECT_EQ(ParseExtraWords("pat--par-tarp-art-"), (std::vector<std::string>{"pat", "par", "tarp", "art"}));
    EXPECT_TRUE(ParseExtraWords("").empty());
    // The '?' stays on the wheel as a letter of its own.
    EXPECT_EQ(WheelLetters("?dra"), (std::vector<std::string>{"?", "d", "r", "a"}));
}

}  // namespace
}  // namespace quabon::crossword
