/*
 * Checks finished career, daily and online catalogues against the exact figures they have to meet
 * and returns the problems as text; an empty list means none were found. Each table's check walks
 * its levels once, reporting faults of single levels and feeding counts and tallies, then compares
 * those with the wanted totals, ranges and means. Fixed records are compared last. Checking goes
 * on after a problem, so one bad level can show up both in its own line and in the totals.
 * ValidateCatalogueFiles runs the same checks on tables read from disk.
 */
#include "tools/levelgen/catalogue_validator.h"

#include <map>
#include <set>

#include "crossword/grid_word_list.h"
#include "crossword/level_catalogue_reader.h"
#include "crossword/tsv_table.h"
#include "tools/levelgen/fixed_levels.h"
#include "tools/levelgen/figure_tally.h"
#include "tools/levelgen/grid_checks.h"
#include "tools/levelgen/word_index.h"

namespace quabon::levelgen {

namespace {

using crossword::CareerLevelController;
using crossword::DailyChallengLevelController;
using crossword::OnlineLevelController;

// Problems of one level, each prefixed with the level's name.
class LevelReport {
public:
    // Keeps a reference to the caller's list, so a report must not outlive it. With the name
    // "career level 7", the text "1 entries" is stored as "career level 7: 1 entries".
    LevelReport(std::vector<std::string>& problems, std::string name) : problems_(problems), name_(std::move(name)) {}
    void Add(const std::string& text) { problems_.push_back(name_ + ": " + text); }
    void AddAll(const std::vector<std::string>& texts) {
        for (const std::string& t : texts) Add(t);
    }

private:
    std::vector<std::string>& problems_;
    std::string name_;
};

// Compares the fields all three tables share. Planet, bonus word and extra words are left to the
// callers whose tables have them.
bool SameBase(const crossword::LevelsController& a, const crossword::LevelsController& b) {
    return a.LevelID == b.LevelID && a.LevelCharacters == b.LevelCharacters && a.GridWords == b.GridWords &&
           a.GridWidth == b.GridWidth && a.GridLength == b.GridLength;
}

// A set drops duplicates, so it is smaller than the wheel when a letter repeats: "refuge" leaves 5
// of 6 letters and counts, "ratly" keeps all 5 and does not.
bool HasRepeat(const std::string& wheel) {
    return std::set<char>(wheel.begin(), wheel.end()).size() != wheel.size();
}

// Extra words: lower case, lengths in range, spellable, no word twice, none a grid word.
std::vector<std::string> ExtrasOf(const std::string& text, const GridFacts& grid, const std::string& wheel,
                                  int max_length, LevelReport& report) {
    // The whole list is returned, faulty words included, so callers count what the record lists
    // and not just what passed.
    std::vector<std::string> extras = crossword::ParseExtraWords(text);
    std::set<std::string> seen, in_grid;
    for (const auto& w : grid.words) in_grid.insert(w.word);
    for (const std::string& w : extras) {
        const std::string quoted = "extra word \"" + w + "\"";
        if (!IsLowerWord(w)) report.Add(quoted + " is not lower-case a-z");
        if (w.size() < 3 || static_cast<int>(w.size()) > max_length) report.Add(quoted + " has a bad length");
        if (!CanSpell(w, wheel)) report.Add(quoted + " cannot be spelled from \"" + wheel + "\"");
        // insert tells whether the word was new, so the first copy passes and each later one is
        // reported.
        if (!seen.insert(w).second) report.Add(quoted + " is listed twice");
        if (in_grid.count(w)) report.Add(quoted + " is also a grid word");
    }
    return extras;
}

// Rows must run 1, 2, 3 and so on without gaps. Later checks lean on this when they look up a
// level at index id - 1.
void CheckIds(const auto& levels, const char* table, size_t want, std::vector<std::string>& problems) {
    ExpectCount(std::string(table) + " levels", static_cast<long>(levels.size()), static_cast<long>(want), problems);
    for (size_t i = 0; i < levels.size(); ++i) {
        if (levels[i].LevelID != static_cast<int>(i + 1)) {
            problems.push_back(std::string(table) + " row " + std::to_string(i + 1) + ": level id " +
                               std::to_string(levels[i].LevelID) + " out of order");
        }
    }
}

// The wanted figures of one planet. entries_mean10 is ten times the mean entry count as a whole
// number: 365 entries over Mercury's 55 levels give 6.64, held as 66. The shortest word has no
// field, as 3 is wanted on all planets.
struct CareerPlanet {
    const char* name;
    int first, last;
    int wheel_lo, wheel_hi, entries_lo, entries_hi, entries_mean10, word_hi, extras_hi, bonus;
    int cols_lo, cols_hi, rows_lo, rows_hi;
};

// The ranges and bonus counts repeat those of the career planner's own table, so a change to one
// has to be made in the other too. The bonus counts add up to 401, the career total checked below.
constexpr CareerPlanet kPlanets[8] = {
    {"Mercury", 1, 55, 3, 5, 2, 11, 66, 5, 20, 15, 3, 10, 3, 9},
    {"Venus", 56, 130, 5, 6, 5, 13, 89, 6, 39, 26, 5, 12, 5, 11},
    {"Earth", 131, 240, 6, 7, 6, 19, 99, 6, 39, 52, 7, 12, 5, 11},
    {"Mars", 241, 360, 6, 6, 5, 14, 98, 6, 25, 24, 6, 12, 5, 11},
    {"Jupiter", 361, 485, 6, 6, 7, 17, 115, 6, 36, 50, 7, 13, 6, 11},
    {"Saturn", 486, 635, 6, 7, 7, 14, 105, 7, 62, 74, 7, 12, 6, 11},
    {"Uranus", 636, 835, 6, 7, 7, 19, 127, 7, 81, 72, 8, 13, 7, 12},
    {"Neptune", 836, 1035, 6, 8, 7, 19, 133, 7, 108, 88, 7, 13, 7, 11},
};

// Gives 1 to 8, or 0 for an id outside the career, which a caller must rule out before using the
// result as an index.
int PlanetOf(int id) {
    for (int p = 0; p < 8; ++p) {
        if (id >= kPlanets[p].first && id <= kPlanets[p].last) return p + 1;
    }
    return 0;
}

}  // namespace

// Counts are kept at two scales, the whole career and the single planet. A level on the wrong
// planet can therefore leave the career totals right and still be caught.
std::vector<std::string> ValidateCareer(const std::vector<CareerLevelController>& levels) {
    std::vector<std::string> problems;
    CheckIds(levels, "career", 1035, problems);
    struct PlanetTallies {
        Tally wheel, entries, word, extras, cols, rows;
        int bonus = 0;
        int no_extras = 0;
    } planets[8];
    // Looking up a size that did not occur yields 0, so a missing size fails its count below
    // without a separate test.
    std::map<int, int> wheel_sizes;
    long entries = 0, across = 0, down = 0;
    int bonus = 0, no_extras = 0, largest = 0;
    for (const CareerLevelController& level : levels) {
        LevelReport report(problems, "career level " + std::to_string(level.LevelID));
        const int planet = PlanetOf(level.LevelID);
        // The test for 0 is needed on its own: an id outside the career with a ClassID of 0 would
        // otherwise match what PlanetOf returned.
        if (planet == 0 || level.ClassID != planet) {
            report.Add("planet " + std::to_string(level.ClassID) + ", expected " + std::to_string(planet));
        }
        const std::string& wheel = level.LevelCharacters;
        const int size = static_cast<int>(wheel.size());
        if (!IsLowerWord(wheel)) report.Add("wheel \"" + wheel + "\" is not lower-case a-z");
        // Levels 1 to 4 need three letters and 5 to 12 need four. A 0 accepts 5 to 8 letters here
        // and leaves the planet's narrower range to its tally.
        const int want_size = level.LevelID <= 4 ? 3 : level.LevelID <= 12 ? 4 : 0;
        if ((want_size > 0 && size != want_size) || (want_size == 0 && (size < 5 || size > 8))) {
            report.Add("wheel of " + std::to_string(size) + " letters");
        }
        ++wheel_sizes[size];
        const bool has_bonus = !level.BonusWord.empty();
        GridFacts grid = CheckGrid(level.GridWords, {wheel, level.GridWidth, level.GridLength, has_bonus});
        report.AddAll(grid.problems);
        const int count = static_cast<int>(grid.words.size());
        // These are the widest limits over all planets, from Mercury's 2 to the 19 of Earth,
        // Uranus and Neptune. The planet's own range is compared after the loop.
        if (count < 2 || count > 19) report.Add(std::to_string(count) + " entries");
        if ((level.LevelID == 1 || level.LevelID == 2) && count != 2) report.Add("should have 2 entries");
        if (grid.shortest < 3 || grid.longest > 7) report.Add("word lengths outside 3-7");
        if (grid.max_start_col > 12 || grid.max_start_row > 10) report.Add("an entry starts beyond column 12 or row 10");
        entries += count;
        across += grid.across;
        down += grid.down;
        if (has_bonus) {
            ++bonus;
            // The empty test has to come first, as back() on an empty list is undefined. The bonus
            // word is folded to lower case before it is compared; the grid word is taken as
            // CheckGrid returned it.
            if (grid.words.empty() || crossword::ToLower(level.BonusWord) != grid.words.back().word) {
                report.Add("bonus word \"" + level.BonusWord + "\" is not the last entry");
            } else if (count < 2 || std::count_if(grid.words.begin(), grid.words.end(),
                                                  [&](auto& w) { return w.word == grid.words.back().word; }) != 1) {
                // The count includes the last entry itself, so 1 means no other entry has that
                // word. A grid of a single entry ends up here as well.
                report.Add("bonus word placed more than once");
            }
        }
        // Runs after CheckGrid, whose word list is needed to find extras that are also in the
        // grid.
        const std::vector<std::string> extras = ExtrasOf(level.ExtraWords, grid, wheel, 7, report);
        const int extra_count = static_cast<int>(extras.size());
        if (extra_count > 108) report.Add(std::to_string(extra_count) + " extra words");
        no_extras += extras.empty() ? 1 : 0;
        if (level.GridWidth == 13 && level.GridLength == 12) ++largest;
        if (level.GridWidth > 13 || level.GridLength > 12) report.Add("grid larger than 13x12");
        // Planet 0 would index before the array. Such a level still counts in the career totals,
        // but in no planet's.
        if (planet > 0) {
            PlanetTallies& t = planets[planet - 1];
            t.wheel.Add(size);
            t.entries.Add(count);
            // The shortest and longest word are enough, because this tally is used for a range and
            // the words in between cannot widen it.
            t.word.Add(grid.shortest);
            t.word.Add(grid.longest);
            t.extras.Add(extra_count);
            t.cols.Add(level.GridWidth);
            t.rows.Add(level.GridLength);
            t.bonus += has_bonus ? 1 : 0;
        }
    }
    // 5880 across and 5644 down make the 11524 entries, so changing one of these figures means
    // changing another.
    ExpectCount("career entries", entries, 11524, problems);
    ExpectCount("career across entries", across, 5880, problems);
    ExpectCount("career down entries", down, 5644, problems);
    // 444, 507 and 3 leave 81 of the 1035 levels for shorter wheels: 4 with three letters, 8 with
    // four and 69 with five.
    ExpectCount("career 6-letter wheels", wheel_sizes[6], 444, problems);
    ExpectCount("career 7-letter wheels", wheel_sizes[7], 507, problems);
    ExpectCount("career 8-letter wheels", wheel_sizes[8], 3, problems);
    ExpectCount("career bonus levels", bonus, 401, problems);
    ExpectCount("career levels without extra words", no_extras, 32, problems);
    // Reduced to 0 or 1, so one grid of this size is required and more are accepted.
    ExpectCount("career 13x12 grids", largest > 0 ? 1 : 0, 1, problems);
    // A shorter table has no index 968 to read; its wrong size has already been reported by
    // CheckIds.
    if (levels.size() >= 969) {
        ExpectCount("career level 969: extra words",
                    static_cast<long>(crossword::ParseExtraWords(levels[968].ExtraWords).size()), 108, problems);
    }
    for (int p = 0; p < 8; ++p) {
        const CareerPlanet& want = kPlanets[p];
        const PlanetTallies& t = planets[p];
        const std::string name = "career planet " + std::to_string(p + 1) + " (" + want.name + "):";
        t.wheel.ExpectRange(name + " wheel letters", want.wheel_lo, want.wheel_hi, problems);
        t.entries.ExpectRange(name + " entries", want.entries_lo, want.entries_hi, problems);
        t.entries.ExpectMean(name + " entries", want.entries_mean10, problems);
        t.word.ExpectRange(name + " word length", 3, want.word_hi, problems);
        t.extras.ExpectRange(name + " extra words", 0, want.extras_hi, problems);
        t.cols.ExpectRange(name + " columns", want.cols_lo, want.cols_hi, problems);
        t.rows.ExpectRange(name + " rows", want.rows_lo, want.rows_hi, problems);
        ExpectCount(name + " bonus levels", t.bonus, want.bonus, problems);
    }
    // The size test stands first so that levels[at] is not read out of range. A LevelID of 0 would
    // wrap to a huge index and be stopped by the same test.
    for (const CareerLevelController& fixed : FixedCareerLevels()) {
        const size_t at = static_cast<size_t>(fixed.LevelID - 1);
        if (at >= levels.size() || !SameBase(levels[at], fixed) || levels[at].ClassID != fixed.ClassID ||
            levels[at].BonusWord != fixed.BonusWord || levels[at].ExtraWords != fixed.ExtraWords) {
            problems.push_back("career level " + std::to_string(fixed.LevelID) + ": differs from its fixed record");
        }
    }
    return problems;
}

// Daily levels have no bonus word, so CheckGrid is told false. Beside the table's totals, several
// levels are held to figures of their own by id.
std::vector<std::string> ValidateDaily(const std::vector<DailyChallengLevelController>& levels) {
    std::vector<std::string> problems;
    CheckIds(levels, "daily", 83, problems);
    // Ids that need six or eight letters, 26 in all; the other 57 of the 83 levels need seven.
    const std::set<int> sixes{1, 2, 11, 14, 21, 79};
    const std::set<int> eights{16, 30, 36, 39, 47, 48, 49, 52, 59, 61, 62, 66, 70, 72, 74, 75, 77, 78, 81, 82};
    Tally words, lengths, extras, cols, rows;
    long across = 0, down = 0;
    int usual = 0, full = 0, no_extras = 0, eight_by_eight = 0;
    // Kept by id so that the extremes can be tied to particular levels once the loop is over.
    std::map<int, int> entries_of, extras_of;
    for (const DailyChallengLevelController& level : levels) {
        const int id = level.LevelID;
        LevelReport report(problems, "daily level " + std::to_string(id));
        const std::string& wheel = level.LevelCharacters;
        const int want = sixes.count(id) ? 6 : eights.count(id) ? 8 : 7;
        if (!IsLowerWord(wheel) || static_cast<int>(wheel.size()) != want) {
            report.Add("wheel \"" + wheel + "\" should be " + std::to_string(want) + " lower-case letters");
        }
        GridFacts grid = CheckGrid(level.GridWords, {wheel, level.GridWidth, level.GridLength, false});
        report.AddAll(grid.problems);
        const int count = static_cast<int>(grid.words.size());
        if (count < 9 || count > 20) report.Add(std::to_string(count) + " grid words");
        if (grid.shortest < 3 || grid.longest > 8) report.Add("word lengths outside 3-8");
        words.Add(count);
        lengths.Add(grid.shortest);
        lengths.Add(grid.longest);
        across += grid.across;
        down += grid.down;
        usual += count >= 12 && count <= 16 ? 1 : 0;
        // A word as long as the wheel uses all its letters, provided it can be spelled from it.
        full += grid.longest == static_cast<int>(wheel.size()) ? 1 : 0;
        const std::vector<std::string> extra = ExtrasOf(level.ExtraWords, grid, wheel, 8, report);
        extras.Add(static_cast<int>(extra.size()));
        no_extras += extra.empty() ? 1 : 0;
        // Level 2 is the one exemption, and its own test below requires the empty list.
        if (extra.empty() && id != 2) report.Add("has no extra words");
        cols.Add(level.GridWidth);
        rows.Add(level.GridLength);
        if (level.GridWidth == 8 && level.GridLength == 8) {
            // Levels 1 and 2 may have this size, but only level 2 is required to have it.
            ++eight_by_eight;
            if (id != 1 && id != 2) report.Add("is 8 by 8");
        }
        entries_of[id] = count;
        extras_of[id] = static_cast<int>(extra.size());
        // One message covers a whole group of conditions, so it gives the wanted values and not
        // the one that failed.
        auto expect = [&](bool ok, const std::string& what) {
            if (!ok) report.Add(what);
        };
        if (id == 2) {
            expect(wheel == "twoalv" && level.ExtraWords.empty() && level.GridWidth == 8 && level.GridLength == 8 &&
                       count == 11 && grid.shortest == 3 && grid.longest == 4,
                   "should be \"twoalv\", no extras, 8x8, eleven words of 3 and 4 letters");
        }
        if (id == 70) {
            expect(wheel == "metelida" && level.GridWidth == 13 && level.GridLength == 11 && extra.size() == 84,
                   "should be \"metelida\", 13x11, 84 extra words");
        }
        if (id == 83) {
            expect(wheel == "smugred" && extra.size() == 20 && count == 15 && level.GridWidth == 11 &&
                       level.GridLength == 11,
                   "should be \"smugred\", 20 extra words, 15 grid words, 11x11");
        }
    }
    // 596 across and 553 down make the 1149 grid words, so these three figures have to change
    // together.
    ExpectCount("daily grid words", words.total, 1149, problems);
    ExpectCount("daily across words", across, 596, problems);
    ExpectCount("daily down words", down, 553, problems);
    ExpectCount("daily extra words", extras.total, 1447, problems);
    ExpectCount("daily levels without extra words", no_extras, 1, problems);
    ExpectCount("daily levels whose longest word uses every letter", full, 31, problems);
    words.ExpectRange("daily grid words per level", 9, 20, problems);
    lengths.ExpectRange("daily word length", 3, 8, problems);
    extras.ExpectRange("daily extra words per level", 0, 84, problems);
    cols.ExpectRange("daily widths", 8, 13, problems);
    rows.ExpectRange("daily lengths", 8, 11, problems);
    // Needs more than half: 41 of 83 levels fail, as 82 <= 83, while 42 pass with 84.
    if (usual * 2 <= static_cast<int>(levels.size())) problems.push_back("daily: most levels should have 12-16 words");
    // Keeps 20 words for level 28 and 9 for level 71. The loop has to run before the lookups
    // below: entries_of[28] on a missing level inserts a 0, which this loop would then report as
    // too few words.
    for (const auto& [id, n] : entries_of) {
        if (id != 28 && n >= 20) problems.push_back("daily level " + std::to_string(id) + ": as many words as level 28");
        if (id != 71 && n <= 9) problems.push_back("daily level " + std::to_string(id) + ": as few words as level 71");
    }
    ExpectCount("daily level 28: grid words", entries_of[28], 20, problems);
    ExpectCount("daily level 71: grid words", entries_of[71], 9, problems);
    // Stops other levels from reaching 84 extras; that level 70 has exactly 84 is tested in the
    // level loop.
    for (const auto& [id, n] : extras_of) {
        if (id != 70 && n >= 84) problems.push_back("daily level " + std::to_string(id) + ": as many extras as level 70");
    }
    for (const DailyChallengLevelController& fixed : FixedDailyLevels()) {
        const size_t at = static_cast<size_t>(fixed.LevelID - 1);
        if (at >= levels.size() || !SameBase(levels[at], fixed) || levels[at].ExtraWords != fixed.ExtraWords) {
            problems.push_back("daily level " + std::to_string(fixed.LevelID) + ": differs from its fixed record");
        }
    }
    return problems;
}

// The id decides which wheel length is wanted, and the figures are then grouped and compared by
// length.
std::vector<std::string> ValidateOnline(const std::vector<OnlineLevelController>& levels) {
    std::vector<std::string> problems;
    CheckIds(levels, "online", 356, problems);
    // The wanted figures for one wheel length. runs holds id ranges with both ends included, and
    // levels is the number of ids they cover, so the two change together. mean10 is ten times the
    // mean words per level, 91 for 9.1.
    struct Shape {
        int length;
        std::vector<std::pair<int, int>> runs;
        int levels, words_lo, words_hi, mean10, cols_lo, cols_hi, rows_lo, rows_hi;
    };
    // The runs for five letters cover 31 + 2 + 8 + 19 + 65 + 10 + 1 = 136 levels. With 115, 55 and
    // 50 for the longer wheels that gives the table's 356.
    const std::vector<Shape> shapes{
        {5, {{1, 31}, {105, 106}, {143, 150}, {152, 170}, {215, 279}, {281, 290}, {293, 293}}, 136, 6, 14, 91, 6, 10, 5, 9},
        {6, {{32, 64}, {107, 119}, {138, 142}, {151, 151}, {280, 280}, {291, 292}, {294, 322}, {325, 353}, {355, 356}},
         115, 6, 17, 109, 7, 11, 6, 11},
        {7, {{65, 93}, {104, 104}, {120, 136}, {171, 175}, {323, 324}, {354, 354}}, 55, 9, 23, 143, 8, 13, 7, 11},
        {8, {{94, 103}, {137, 137}, {176, 214}}, 50, 10, 19, 153, 9, 13, 8, 11},
    };
    // An id in no run gives 0, a length that no wheel with letters has, so such a level is
    // reported.
    auto length_of = [&](int id) {
        for (const Shape& s : shapes) {
            for (auto [a, b] : s.runs) {
                if (id >= a && id <= b) return s.length;
            }
        }
        return 0;
    };
    // Keyed by the wheel's actual length, not the wanted one. A wheel of the wrong length is thus
    // reported itself and also shifts the level count of the group it lands in.
    std::map<int, Tally> words, cols, rows;
    std::map<int, int> count_of;
    int repeats = 0, taller = 0, without_full = 0;
    for (const OnlineLevelController& level : levels) {
        const int id = level.LevelID;
        LevelReport report(problems, "online level " + std::to_string(id));
        const std::string& wheel = level.LevelCharacters;
        const int length = static_cast<int>(wheel.size());
        if (!IsLowerWord(wheel) || length != length_of(id)) {
            report.Add("wheel \"" + wheel + "\" should be " + std::to_string(length_of(id)) + " lower-case letters");
        }
        GridFacts grid = CheckGrid(level.GridWords, {wheel, level.GridWidth, level.GridLength, false});
        report.AddAll(grid.problems);
        if (grid.shortest < 3 || grid.longest > length) report.Add("word lengths outside 3 to the wheel's size");
        ++count_of[length];
        words[length].Add(static_cast<int>(grid.words.size()));
        cols[length].Add(level.GridWidth);
        rows[length].Add(level.GridLength);
        repeats += HasRepeat(wheel) ? 1 : 0;
        // Some levels have to lack a word of full length; the test after the loop fails when this
        // stays at 0.
        without_full += grid.longest < length ? 1 : 0;
        // GridLength counts the rows. Level 3 must be one of the two taller grids wanted in total,
        // while the other may be at any id.
        if (level.GridLength > level.GridWidth) {
            ++taller;
            if (id == 3 && (level.GridWidth != 7 || level.GridLength != 8)) report.Add("should be 7 by 8");
        } else if (id == 3) {
            report.Add("should have more rows than columns");
        }
        if (id == 3 && (wheel != "ratly" || grid.words.size() != 7)) report.Add("should be \"ratly\" with 7 words");
        if (id == 345 && (wheel != "refuge" || grid.words.size() != 7 || level.GridWidth != 8 || level.GridLength != 7)) {
            report.Add("should be \"refuge\" with 7 words, 8 by 7");
        }
    }
    // A length that did not occur still goes through: the lookups create empty entries, and the
    // level count of 0 is compared with at least 50.
    for (const Shape& s : shapes) {
        const std::string name = "online length " + std::to_string(s.length) + ":";
        ExpectCount(name + " levels", count_of[s.length], s.levels, problems);
        words[s.length].ExpectRange(name + " words per level", s.words_lo, s.words_hi, problems);
        words[s.length].ExpectMean(name + " words per level", s.mean10, problems);
        cols[s.length].ExpectRange(name + " columns", s.cols_lo, s.cols_hi, problems);
        rows[s.length].ExpectRange(name + " rows", s.rows_lo, s.rows_hi, problems);
    }
    ExpectCount("online wheels repeating a letter", repeats, 102, problems);
    ExpectCount("online levels with more rows than columns", taller, 2, problems);
    if (without_full == 0) problems.push_back("online: every level has a word using all its letters");
    for (const OnlineLevelController& fixed : FixedOnlineLevels()) {
        const size_t at = static_cast<size_t>(fixed.LevelID - 1);
        if (at >= levels.size() || !SameBase(levels[at], fixed)) {
            problems.push_back("online level " + std::to_string(fixed.LevelID) + ": differs from its fixed record");
        }
    }
    return problems;
}

// Two levels clash when both wheel and grid text are equal; sharing just one of the two is
// accepted. One map serves the three tables, so a clash between tables is found as well.
std::vector<std::string> ValidateDistinct(const std::vector<CareerLevelController>& career,
                                          const std::vector<DailyChallengLevelController>& daily,
                                          const std::vector<OnlineLevelController>& online) {
    std::vector<std::string> problems;
    std::map<std::pair<std::string, std::string>, std::string> seen;
    auto visit = [&](const auto& levels, const char* table) {
        for (const auto& level : levels) {
            const std::string name = std::string(table) + " level " + std::to_string(level.LevelID);
            // emplace leaves an existing entry as it is, so a third copy is also reported against
            // the first level seen.
            auto [it, fresh] = seen.emplace(std::pair{level.LevelCharacters, level.GridWords}, name);
            if (!fresh) problems.push_back(name + ": repeats the wheel and grid of " + it->second);
        }
    };
    visit(career, "career");
    visit(daily, "daily");
    visit(online, "online");
    return problems;
}

// Problems with reading do not stop the run: whatever levels come back are still validated, and
// the findings are added to the same list.
std::vector<std::string> ValidateCatalogueFiles(const std::string& dir) {
    std::vector<std::string> problems;
    // Takes the reader as a parameter because each table has its own record type; the code here
    // relies just on the result having errors and levels.
    auto read = [&](const char* name, auto reader) {
        const std::string path = dir + "/" + name;
        std::optional<std::string> text = crossword::ReadTextFile(path);
        if (!text) problems.push_back(path + ": cannot read");
        // A file that could not be read is passed on as empty text, so the later checks still have
        // a table to work on.
        auto result = reader(text ? *text : std::string());
        for (const std::string& e : result.errors) problems.push_back(path + ": " + e);
        return result.levels;
    };
    auto career = read("career.tsv", crossword::ReadCareerCatalogue);
    auto daily = read("daily.tsv", crossword::ReadDailyCatalogue);
    auto online = read("online.tsv", crossword::ReadOnlineCatalogue);
    for (auto* found : {&problems}) {
        // Appends the findings of one check. Read errors are already in the list, so they come
        // before the figures they may have upset.
        auto add = [&](std::vector<std::string> more) { found->insert(found->end(), more.begin(), more.end()); };
        add(ValidateCareer(career));
        add(ValidateDaily(daily));
        add(ValidateOnline(online));
        add(ValidateDistinct(career, daily, online));
    }
    return problems;
}

}  // namespace quabon::levelgen
