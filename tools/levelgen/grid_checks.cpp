/*
 * Parses one level's grid text into words and tests it against the rules, collecting a message for
 * each breach instead of stopping at the first. The main pass over the words records the letter
 * and the word indices of each cell, and the isolation, connectivity and reveal tests then work
 * from that record. Only a grid with no words ends the run early. The caller reads `problems` as
 * the verdict; the other facts are filled even when it is not empty.
 */
#include "tools/levelgen/grid_checks.h"

#include <algorithm>
#include <map>
#include <set>

#include "tools/levelgen/word_index.h"

namespace quabon::levelgen {

// Emptiness is tested separately because all_of is true for an empty string.
bool IsLowerWord(const std::string& word) {
    return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

namespace {

using Cell = std::pair<int, int>;

// Cells come in letter order, so CheckGrid can pair the i-th cell with the i-th letter.
std::vector<Cell> CellsOf(const crossword::Word& w) {
    std::vector<Cell> cells;
    for (int i = 0; i < static_cast<int>(w.word.size()); ++i) {
        cells.push_back(w.across() ? Cell{w.xAxis + i, w.yAxis} : Cell{w.xAxis, w.yAxis + i});
    }
    return cells;
}

}  // namespace

GridFacts CheckGrid(const std::string& grid_words, const GridRules& rules) {
    GridFacts facts;
    auto problem = [&](const std::string& text) { facts.problems.push_back(text); };
    const std::vector<std::string> entries = crossword::SplitPieces(grid_words, '-');
    for (const std::string& entry : entries) {
        std::vector<std::string> pieces = crossword::SplitPieces(entry, '@');
        // Stays empty unless the entry splits into two pieces at '@', so the field count test
        // below catches that case too and fields[0] is not read from an empty list.
        std::vector<std::string> fields =
            pieces.size() == 2 ? crossword::SplitPieces(pieces[1], ',') : std::vector<std::string>{};
        if (fields.size() != 3 || (fields[0] != "0" && fields[0] != "1")) problem("malformed entry \"" + entry + "\"");
    }
    facts.words = crossword::FillWordsList(entries);
    // Leaves before the code that needs a word: `shortest` would stay at 100 and `size() - 1`
    // would wrap round.
    if (facts.words.empty()) {
        problem("no entries");
        return facts;
    }
    std::map<Cell, char> letters;
    std::map<Cell, std::vector<int>> owners;
    std::set<std::string> seen;
    int max_col = 0, max_row = 0;
    facts.shortest = 100;
    for (size_t i = 0; i < facts.words.size(); ++i) {
        const crossword::Word& w = facts.words[i];
        const std::string quoted = "\"" + w.word + "\"";
        if (!IsLowerWord(w.word)) problem("entry " + quoted + " is not lower-case a-z");
        if (!CanSpell(w.word, rules.wheel)) problem("entry " + quoted + " cannot be spelled from \"" + rules.wheel + "\"");
        if (!seen.insert(w.word).second) problem("entry " + quoted + " is listed twice");
        (w.across() ? facts.across : facts.down)++;
        const int len = static_cast<int>(w.word.size());
        facts.shortest = std::min(facts.shortest, len);
        facts.longest = std::max(facts.longest, len);
        facts.max_start_col = std::max(facts.max_start_col, w.xAxis);
        facts.max_start_row = std::max(facts.max_start_row, w.yAxis);
        if (w.xAxis < 0 || w.yAxis < 0) problem("entry " + quoted + " starts outside the grid");
        std::vector<Cell> cells = CellsOf(w);
        for (size_t c = 0; c < cells.size(); ++c) {
            max_col = std::max(max_col, cells[c].first);
            max_row = std::max(max_row, cells[c].second);
            // The first word to reach a cell sets its letter; emplace keeps it when a later word
            // disagrees.
            auto [it, fresh] = letters.emplace(cells[c], w.word[c]);
            if (!fresh && it->second != w.word[c]) {
                problem("entry " + quoted + " disagrees with a crossing word at column " +
                        std::to_string(cells[c].first) + ", row " + std::to_string(cells[c].second));
            }
            // Runs before this word is added, so it is compared with earlier words alone. One
            // across and one down word may share a cell; a second word of the same direction is an
            // overlap.
            for (int other : owners[cells[c]]) {
                if (facts.words[other].across() == w.across()) {
                    problem("entries \"" + facts.words[other].word + "\" and " + quoted + " overlap in one direction");
                }
            }
            owners[cells[c]].push_back(static_cast<int>(i));
        }
    }
    // cat@0,0,0-tap@1,2,0 reaches column 2 and row 2, so only 3x3 passes; a spare column on the
    // right is an error.
    if (rules.width != max_col + 1 || rules.length != max_row + 1) {
        problem("size " + std::to_string(rules.width) + "x" + std::to_string(rules.length) + " should be " +
                std::to_string(max_col + 1) + "x" + std::to_string(max_row + 1));
    }

    // Connectivity through shared cells, leaving out an isolated bonus word.
    const size_t joined = facts.words.size() - (rules.isolated_last ? 1 : 0);
    if (rules.isolated_last) {
        const size_t last = facts.words.size() - 1;
        for (const Cell& cell : CellsOf(facts.words[last])) {
            // Side neighbours count as touching, diagonal ones do not.
            for (Cell near : {cell, Cell{cell.first + 1, cell.second}, Cell{cell.first - 1, cell.second},
                              Cell{cell.first, cell.second + 1}, Cell{cell.first, cell.second - 1}}) {
                // Uses find, not operator[], because an empty entry made here would later be
                // reported as a cell that cannot be revealed.
                auto it = owners.find(near);
                if (it == owners.end()) continue;
                if (std::any_of(it->second.begin(), it->second.end(),
                                [&](int o) { return o != static_cast<int>(last); })) {
                    problem("bonus entry \"" + facts.words[last].word + "\" touches the crossword");
                    break;
                }
            }
        }
    }
    if (joined > 0) {
        // Walks from word 0 to every word that shares a cell with one already reached. The bonus
        // word's index is not below `joined`, so it cannot serve as a bridge.
        std::vector<bool> reached(joined, false);
        std::vector<size_t> stack{0};
        reached[0] = true;
        while (!stack.empty()) {
            size_t at = stack.back();
            stack.pop_back();
            for (const Cell& cell : CellsOf(facts.words[at])) {
                for (int o : owners[cell]) {
                    if (static_cast<size_t>(o) < joined && !reached[o]) {
                        reached[o] = true;
                        stack.push_back(static_cast<size_t>(o));
                    }
                }
            }
        }
        if (std::count(reached.begin(), reached.end(), false) > 0) problem("crossword is not connected");
    }

    // Every cell must be revealable by spelling one of its words.
    for (const auto& [cell, who] : owners) {
        // One spellable word is enough: where an unspellable word crosses a good one, the shared
        // cell passes and the uncrossed cells fail.
        if (std::none_of(who.begin(), who.end(), [&](int o) { return CanSpell(facts.words[o].word, rules.wheel); })) {
            problem("cell at column " + std::to_string(cell.first) + ", row " + std::to_string(cell.second) +
                    " cannot be revealed");
        }
    }
    return facts;
}

}  // namespace quabon::levelgen
