/*
 * Reads level tables from fixture files and inline text, and checks both halves of the result: the
 * levels that loaded and the errors for what did not. A bad row costs only itself, while a missing
 * required column costs the whole table. Several tests pass the loaded fields on to the word list
 * functions, since a board gets its words from those strings. The last test closes the loop by
 * reading back what the writer produced.
 */
#include "crossword/level_catalogue_reader.h"

#include <gtest/gtest.h>

#include "crossword/grid_word_list.h"
#include "crossword/level_catalogue_writer.h"
#include "crossword/tsv_table.h"

namespace quabon::crossword {
namespace {

// A file that cannot be read fails the test here, yet the function still returns an empty text, so
// the caller's own check on the read decides whether it goes on.
std::string Fixture(const std::string& name) {
    std::optional<std::string> text = ReadTextFile(std::string(QUABON_SOURCE_DIR) + "/tests/crossword/fixtures/" + name);
    EXPECT_TRUE(text) << name;
    return text.value_or("");
}

TEST(LevelCatalogueReader, ReadsOddContentAsWritten) {
    CatalogueRead<CareerLevelController> read = ReadCareerCatalogue(Fixture("odd_career.tsv"));
    // The message is built only when the check fails, so errors.front() is not touched on an empty
    // list after a good read.
    ASSERT_TRUE(read.ok()) << read.errors.front();
    ASSERT_EQ(read.levels.size(), 4u);
    const CareerLevelController& twice = read.levels[0];
    EXPECT_EQ(twice.ExtraWords, "aide-dia");  // stored lower-cased
    EXPECT_EQ(twice.ToString(), "Career Level: 200");
    // A bonus word placed twice: the board takes the first, inside the crossword.
    EXPECT_EQ(ChooseBonusWord(ParseGridWordList(twice.GridWords), twice.BonusWord), (Word{"idea", 0, 0, "h"}));
    const CareerLevelController& upper = read.levels[1];
    EXPECT_EQ(upper.BonusWord, "TRUE");  // kept unchanged
    // The catalogue keeps "TRUE" but the grid holds "true". The choice ignores case and returns
    // the word as the grid spells it.
    EXPECT_EQ(ChooseBonusWord(ParseGridWordList(upper.GridWords), upper.BonusWord).word, "true");
    EXPECT_EQ(WheelLetters(read.levels[2].LevelCharacters).front(), "?");
    EXPECT_EQ(ParseGridWordList(read.levels[3].GridWords).front().word, "trite");
}

TEST(LevelCatalogueReader, TablesWithoutAFieldLeaveItsColumnOut) {
    // The same fixture goes through two readers, and the level's own ToString shows which kind of
    // level came out.
    CatalogueRead<OnlineLevelController> online = ReadOnlineCatalogue(Fixture("online_crlf.tsv"));
    ASSERT_TRUE(online.ok());
    ASSERT_EQ(online.levels.size(), 1u);
    EXPECT_EQ(online.levels[0].GridWords, "mat@0,0,0");
    EXPECT_EQ(online.levels[0].GridLength, 1);
    EXPECT_EQ(online.levels[0].ToString(), "Online Level: 7");

    // Daily levels read the same file with an empty extra-word list.
    CatalogueRead<DailyChallengLevelController> daily = ReadDailyCatalogue(Fixture("online_crlf.tsv"));
    ASSERT_TRUE(daily.ok());
    EXPECT_EQ(daily.levels[0].ExtraWords, "");
    EXPECT_EQ(daily.levels[0].ToString(), "Daily Challenge Level: 7");
}

TEST(LevelCatalogueReader, ReportsBadRowsByLineAndKeepsTheRest) {
    const std::string text =
        "LevelID\tLevelCharacters\tGridWords\tGridWidth\tGridLength\n"
        "1\tcat\tact@0,0,1\t3\t3\n"
        "x2\tcat\tact@0,0,1\t3\t3\n"
        "3\tcat\tact@0,0,1\t3\n"
        "4\tcat\tact@0,0,1\t3\t3\n";
    CatalogueRead<OnlineLevelController> read = ReadOnlineCatalogue(text);
    ASSERT_EQ(read.levels.size(), 2u);
    EXPECT_EQ(read.levels[1].LevelID, 4);
    // With any other number of errors the text stays empty, so both searches below fail instead of
    // indexing past the end.
    const std::string errors = read.errors.size() == 2 ? read.errors[0] + "|" + read.errors[1] : "";
    EXPECT_NE(errors.find("line 3: LevelID is not a number"), std::string::npos) << errors;
    EXPECT_NE(errors.find("line 4: 4 fields"), std::string::npos) << errors;

    // Here even the well-formed rows are lost, because without the column none of them can be
    // given a class.
    CatalogueRead<CareerLevelController> career = ReadCareerCatalogue(text);  // no ClassID column
    EXPECT_TRUE(career.levels.empty());
    EXPECT_EQ(career.errors.back(), "missing column ClassID");
    // An empty text lacks the heading row too, so it is an error and not an empty catalogue.
    EXPECT_FALSE(ReadOnlineCatalogue("").ok());
}

// Rows whose grid a board cannot show are refused by level number; the rest of the table still loads.
TEST(LevelCatalogueReader, RefusesGridsABoardCannotShow) {
    // The size is text because it is pasted into the table, and error need only be part of the
    // message. A three-letter word across from column 11 ends in column 13, past the last column,
    // 12, of a grid 13 wide. Down from row 13 it ends in row 15, which still fits a length of 16.
    // The positions near 2147483647 would overflow an int if the word's length were simply added.
    struct Case {
        const char* grid_words;
        const char* width;
        const char* length;
        const char* error;  // empty: the level loads
    } cases[] = {
        {"act@0,0,0", "3", "1", ""},
        {"act@1,0,13-cat@0,13,15", "16", "16", ""},
        {"act@0,0,0", "5000", "3", "level 9: a grid of 5000 x 3 is outside 1 to 16 cells a side"},
        {"act@0,0,0", "3", "17", "level 9: a grid of 3 x 17"},
        {"act@0,0,0", "0", "3", "level 9: a grid of 0 x 3"},
        {"act@0,0,0", "-3", "3", "level 9: a grid of -3 x 3"},
        {"act@0,2147483647,0", "13", "12", "level 9: \"act\" at column 2147483647, row 0 runs outside the 13 x 12 grid"},
        {"act@1,0,2147483646", "13", "12", "level 9: \"act\" at column 0, row 2147483646"},
        {"act@0,11,0", "13", "12", "level 9: \"act\" at column 11, row 0"},
        {"act@1,0,10", "13", "12", "level 9: \"act\" at column 0, row 10"},
    };
    for (const Case& c : cases) {
        // Level 9 carries the grid under test, and level 10 is a good row behind it that must load
        // in each case.
        const std::string text = std::string("LevelID\tLevelCharacters\tGridWords\tGridWidth\tGridLength\n") +
                                 "9\tcat\t" + c.grid_words + "\t" + c.width + "\t" + c.length + "\n" +
                                 "10\tcat\tact@0,0,0\t3\t1\n";
        CatalogueRead<OnlineLevelController> read = ReadOnlineCatalogue(text);
        const bool loads = std::string(c.error).empty();
        // Two levels when the grid is accepted, one when it is refused; the last is level 10
        // either way.
        ASSERT_EQ(read.levels.size(), loads ? 2u : 1u) << c.grid_words << " " << c.width << "x" << c.length;
        EXPECT_EQ(read.levels.back().LevelID, 10);
        if (!loads) {
            ASSERT_EQ(read.errors.size(), 1u);
            EXPECT_NE(read.errors[0].find(std::string("line 2: ") + c.error), std::string::npos) << read.errors[0];
        }
    }
}

// Writes one level, reads it back and compares fields, then checks that the writer refuses a text
// it could not store.
TEST(LevelCatalogueWriter, RoundTripsAndRefusesFieldsThatWouldShiftColumns) {
    CareerLevelController level;
    level.LevelID = 6;
    level.ClassID = 1;
    level.LevelCharacters = "part";
    level.ExtraWords = "pat-par";
    level.BonusWord = "tap";
    level.GridWords = "rap@0,2,1-tap@1,0,2";
    level.GridWidth = 5;
    level.GridLength = 5;
    CatalogueRead<CareerLevelController> back = ReadCareerCatalogue(WriteCareerCatalogue({level}));
    ASSERT_TRUE(back.ok());
    ASSERT_EQ(back.levels.size(), 1u);
    EXPECT_EQ(back.levels[0].BonusWord, "tap");
    EXPECT_EQ(back.levels[0].GridWords, level.GridWords);
    EXPECT_EQ(back.levels[0].GridLength, 5);

    // A tab separates columns, so this value would split in two and push the later fields one
    // column over. The writer throws instead of producing such a row.
    level.ExtraWords = "pat\tpar";
    EXPECT_THROW(WriteCareerCatalogue({level}), std::invalid_argument);
}

}  // namespace
}  // namespace quabon::crossword
