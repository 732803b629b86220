/*
 * Holds the hand-set levels and wheels that the generated tables must contain as they stand. Each
 * accessor builds its list on the first call and returns a reference to that same list afterwards,
 * so callers may keep the reference but cannot change the data. Entries are found by their level
 * id, not by their position in the list.
 */
#include "tools/levelgen/fixed_levels.h"

namespace quabon::levelgen {

namespace {

// Each grid item reads word@direction,column,row, counted from 0, with direction 0 for across and
// 1 for down. In level 6, "rap@0,2,1" starts at column 2, row 1, where it shares its r with
// "trap@1,2,0". A bonus word comes last in the grid string.
crossword::CareerLevelController Career(int id, int planet, const char* wheel, const char* extras, const char* bonus,
                                        const char* grid, int width, int length) {
    crossword::CareerLevelController r;
    r.LevelID = id;
    r.ClassID = planet;
    r.LevelCharacters = wheel;
    r.ExtraWords = extras;
    r.BonusWord = bonus;
    r.GridWords = grid;
    r.GridWidth = width;
    r.GridLength = length;
    return r;
}

}  // namespace

const std::vector<crossword::CareerLevelController>& FixedCareerLevels() {
    static const std::vector<crossword::CareerLevelController> levels{
        Career(1, 1, "cat", "", "", "act@0,0,1-cat@1,0,0", 3, 3),
        Career(5, 1, "deal", "lad-lea", "", "led@0,1,3-deal@1,1,0-lead@0,0,1", 4, 4),
        Career(6, 1, "part", "pat-par-tarp-art", "tap", "rap@0,2,1-trap@1,2,0-rat@0,0,0-part@1,4,1-tap@1,0,2", 5, 5),
        Career(1035, 8, "rkefcel", "elk-creek-eel-elf", "leek",
               "fleck@0,5,1-clerk@1,6,0-reef@0,6,3-reek@0,3,4-lee@1,4,2-freckle@1,9,3-free@0,7,5-flee@0,6,9-"
               "feel@0,1,2-fee@1,2,1-reel@1,3,4-creel@0,0,6-leek@0,0,9",
               11, 10),
    };
    return levels;
}

const std::vector<crossword::DailyChallengLevelController>& FixedDailyLevels() {
    static const std::vector<crossword::DailyChallengLevelController> levels = [] {
        crossword::DailyChallengLevelController r;
        r.LevelID = 1;
        r.LevelCharacters = "nethur";
        r.ExtraWords = "ruth-tern-hurt-tuner-rut-rue-urn-runt-ret-hen-rune-turn-then-hue";
        r.GridWords =
            "her@0,0,6-hunter@1,1,2-tune@0,0,3-rent@1,3,2-ten@0,3,5-run@0,3,2-hunt@1,5,0-hut@0,5,0-true@1,7,0-"
            "net@1,5,5-the@0,5,7";
        // The size must cover the furthest letters: "hunter@1,1,2" runs down from row 2 to row 7,
        // which gives 8 rows.
        r.GridWidth = 8;
        r.GridLength = 8;
        return std::vector<crossword::DailyChallengLevelController>{r};
    }();
    return levels;
}

const std::vector<crossword::OnlineLevelController>& FixedOnlineLevels() {
    static const std::vector<crossword::OnlineLevelController> levels = [] {
        crossword::OnlineLevelController r;
        r.LevelID = 1;
        r.LevelCharacters = "mosta";
        r.GridWords = "oat@0,3,4-mast@1,5,1-atoms@1,3,2-mat@0,5,1-most@0,1,6-soma@0,0,2-stoma@1,1,0-atom@1,7,0";
        r.GridWidth = 8;
        r.GridLength = 7;
        return std::vector<crossword::OnlineLevelController>{r};
    }();
    return levels;
}

// PlanDaily uses id - 1 as an index and sets the wheel size separately, so each wheel's length
// must match it: six letters for level 2, eight for 70 and seven for 83.
const std::vector<FixedWheel>& FixedDailyWheels() {
    static const std::vector<FixedWheel> wheels{{2, "twoalv"}, {70, "metelida"}, {83, "smugred"}};
    return wheels;
}

const std::vector<FixedWheel>& FixedOnlineWheels() {
    static const std::vector<FixedWheel> wheels{{3, "ratly"}, {125, "molacar"}, {345, "refuge"}};
    return wheels;
}

}  // namespace quabon::levelgen
