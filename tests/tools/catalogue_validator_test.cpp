/*
 * Runs the catalogue checks over the committed level files, where no problem may be reported, then
 * over career levels read afresh and spoiled in memory, where the problems must name the spoiled
 * level or figure. Levels sit in id order, so level N is at index N - 1. Problems are matched by
 * substring, so rewording a message in the validator can fail these tests.
 */
#include "tools/levelgen/catalogue_validator.h"

#include <gtest/gtest.h>

#include "crossword/level_catalogue_reader.h"
#include "crossword/tsv_table.h"

namespace quabon::levelgen {
namespace {

std::string LevelsDir() { return std::string(QUABON_SOURCE_DIR) + "/data/levels"; }

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    return text;
}

// A file that cannot be read fails the test here and goes on as an empty text, so callers check
// the size before they index.
std::vector<crossword::CareerLevelController> Career() {
    auto text = crossword::ReadTextFile(LevelsDir() + "/career.tsv");
    EXPECT_TRUE(text);
    return crossword::ReadCareerCatalogue(text.value_or("")).levels;
}

bool Mentions(const std::vector<std::string>& problems, const std::string& what) {
    for (const std::string& p : problems) {
        if (p.find(what) != std::string::npos) return true;
    }
    return false;
}

TEST(CatalogueValidator, CommittedCataloguesKeepEveryRuleAndFigure) {
    const std::vector<std::string> problems = ValidateCatalogueFiles(LevelsDir());
    EXPECT_TRUE(problems.empty()) << Joined(problems);
}

TEST(CatalogueValidator, OneChangedLetterNamesTheLevel) {
    std::vector<crossword::CareerLevelController> levels = Career();
    ASSERT_EQ(levels.size(), 1035u);
    // Change the first letter of level 300's first entry to one its wheel lacks.
    std::string& grid = levels[299].GridWords;
    const std::string wheel = levels[299].LevelCharacters;
    for (char c = 'a'; c <= 'z'; ++c) {
        // Stops at the first letter the wheel lacks: for a wheel of "cat" that is b. The grid text
        // opens with its first word, so index 0 is that entry's first letter.
        if (wheel.find(c) == std::string::npos) {
            grid[0] = c;
            break;
        }
    }
    const std::vector<std::string> problems = ValidateCareer(levels);
    EXPECT_TRUE(Mentions(problems, "career level 300: entry")) << Joined(problems);
}

TEST(CatalogueValidator, CatchesBrokenGridsLevelByLevel) {
    struct Case {
        int id;
        // Entries read word@direction,x,y, with 0 for across and 1 for down. In the first case act
        // fills row 1 and cat goes down column 1 from row 0, so cell 1,1 is c for one and a for
        // the other.
        std::string grid;
        int width, length;
        std::string expected;
    };
    // Level 1's wheel is "cat".
    const Case cases[] = {
        {1, "act@0,0,1-cat@1,1,0", 3, 3, "disagrees"},
        {1, "act@0,0,1-cat@0,0,1", 3, 3, "overlap in one direction"},
        {1, "act@0,0,1-cat@1,0,3", 3, 6, "not connected"},
        {1, "act@0,0,1-cat@1,0,0", 4, 3, "size 4x3 should be 3x3"},
        {1, "act@0,0,1-cat@2,0,0", 3, 3, "malformed"},
        {1, "act@0,0,1-act@1,0,0", 3, 3, "listed twice"},
    };
    for (const Case& c : cases) {
        std::vector<crossword::CareerLevelController> levels = Career();
        ASSERT_FALSE(levels.empty());
        levels[c.id - 1].GridWords = c.grid;
        levels[c.id - 1].GridWidth = c.width;
        levels[c.id - 1].GridLength = c.length;
        const std::vector<std::string> problems = ValidateCareer(levels);
        EXPECT_TRUE(Mentions(problems, "career level " + std::to_string(c.id) + ": ")) << c.grid;
        // One grid may break several rules, as the last case does: its two acts also clash at cell
        // 0,1. So the expected text need only be among the problems.
        EXPECT_TRUE(Mentions(problems, c.expected)) << c.grid << "\n" << Joined(problems);
    }
}

TEST(CatalogueValidator, CatchesFiguresAndBonusRules) {
    std::vector<crossword::CareerLevelController> levels = Career();
    ASSERT_EQ(levels.size(), 1035u);
    levels[5].BonusWord.clear();  // level 6 loses its bonus: planet and total counts fall
    levels.pop_back();  // and the catalogue loses its last level, a bonus level too
    const std::vector<std::string> problems = ValidateCareer(levels);
    // Both changes cost a bonus level, 401 - 2 = 399, but only level 6 counts towards planet 1, 15
    // - 1 = 14.
    EXPECT_TRUE(Mentions(problems, "career bonus levels 399, expected 401")) << Joined(problems);
    EXPECT_TRUE(Mentions(problems, "career planet 1 (Mercury): bonus levels 14, expected 15"));
    EXPECT_TRUE(Mentions(problems, "career levels 1034, expected 1035"));
    EXPECT_TRUE(Mentions(problems, "career level 6: differs from its fixed record"));
    EXPECT_TRUE(Mentions(problems, "career level 1035: differs from its fixed record"));
}

}  // namespace
}  // namespace quabon::levelgen
