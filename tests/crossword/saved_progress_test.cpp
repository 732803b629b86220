/*
 * Feeds single entries to ParseSavedSquare and checks that a sound one gives its row, cell and
 * letter while a damaged one gives no value at all.
 */
#include "crossword/saved_progress.h"

#include <gtest/gtest.h>

namespace quabon::crossword {
namespace {

// Entries as SaveSolvedSquares writes them ("row-cell-letter", rows and cells named from 1), and
// the damaged ones a store may hold instead.
TEST(SavedProgress, EntriesReadOnlyWhenEveryFieldIsSound) {
    // For refused entries the last three fields are fillers that are not compared. "3-2-A-extra"
    // reads because text after the letter is ignored, and 2147483648 is refused as one more than
    // an int holds.
    struct Case {
        const char* entry;
        bool reads;
        int row, cell;
        const char* letter;
    } cases[] = {
        {"1-1-C", true, 1, 1, "C"},
        {"12-13-z", true, 12, 13, "z"},
        {"3-2-A-extra", true, 3, 2, "A"},
        {"2147483647-1-C", true, 2147483647, 1, "C"},
        {"0-1-C", false, 0, 0, ""},
        {"1-0-C", false, 0, 0, ""},
        {"1-1-", false, 0, 0, ""},
        {"1--C", false, 0, 0, ""},
        {"1-1", false, 0, 0, ""},
        {"x-1-C", false, 0, 0, ""},
        {"+-1-1-C", false, 0, 0, ""},
        {"2147483648-1-C", false, 0, 0, ""},
        {"", false, 0, 0, ""},
    };
    for (const Case& c : cases) {
        auto square = ParseSavedSquare(c.entry);
        ASSERT_EQ(square.has_value(), c.reads) << c.entry;
        // The assertion above has matched the outcome, so an empty result here is an expected
        // refusal.
        if (!square) continue;
        EXPECT_EQ(square->row, c.row) << c.entry;
        EXPECT_EQ(square->cell, c.cell) << c.entry;
        EXPECT_EQ(square->letter, c.letter) << c.entry;
    }
}

}  // namespace
}  // namespace quabon::crossword
