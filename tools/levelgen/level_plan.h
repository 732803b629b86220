#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quabon::levelgen {

enum class Table { Career, Daily, Online };

const char* TableName(Table table);

// Extra size rules a catalogue sets on some of its grids.
enum class SizeRule { None, NotEightByEight, ColsAtLeastRows, RowsExceedCols };

// Everything fixed about one level before its words are placed, so that the
// catalogue's totals come out exactly whatever words the placer picks.
struct LevelPlan {
    Table table = Table::Career;
    int id = 0;
    int planet = 0;  // career only
    bool verbatim = false;  // the record is written out as given, not generated

    int wheel_size = 0;
    std::string wheel;                    // display order, when the plan fixes the wheel
    std::vector<std::string> wheel_keys;  // sorted letters of the wheels to try, in order
    bool repeated_letter = false;         // the wheel must repeat a letter (online)

    int entries = 0;
    int across = -1;  // -1: free
    bool bonus = false;

    int extras = 0;
    bool extras_exact = true;  // otherwise at most `extras`, and at least one when above 0
    int max_extra_length = 0;

    int min_word = 3, max_word = 0;
    bool full_word = true;  // some grid word uses every tile

    int min_cols = 1, max_cols = 13, min_rows = 1, max_rows = 12;
    int aim_cols = 9, aim_rows = 9;
    int max_start_col = 1000, max_start_row = 1000;
    SizeRule size_rule = SizeRule::None;

    bool grid_from_extra_list = false;  // for fixed wheels the common list cannot fill
    uint64_t seed = 0;
};

struct CataloguePlans {
    std::vector<LevelPlan> career, daily, online;
};

struct WordLists;

// Plans of all three catalogues. Wheels are handed out from one pool so no
// two levels anywhere share a wheel.
CataloguePlans PlanCatalogues(const WordLists& lists);

}  // namespace quabon::levelgen
