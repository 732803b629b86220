/*
 * Checks the request, gathers the words the letters spell, has PlaceCrossword lay them out, and
 * converts the placements to grid form. A step that cannot go on returns nothing, so a returned
 * grid is complete.
 */
#include "tools/levelgen/grid_request.h"

#include "tools/levelgen/crossword_placer.h"

namespace quabon::levelgen {

std::optional<GeneratedGrid> GenerateGrid(const WordLists& lists, const std::string& letters, int word_count,
                                          uint64_t seed) {
    if (letters.size() < 3 || letters.size() > 8 || word_count < 1) return std::nullopt;
    for (char c : letters) {
        if (c < 'a' || c > 'z') return std::nullopt;
    }
    PlacerRequest request;
    request.words = lists.grid.SpellableFrom(letters, 3, static_cast<int>(letters.size()));
    // As word_count is at least 1, passing this test also means the list is not empty, which
    // back() needs.
    if (static_cast<int>(request.words.size()) < word_count) return std::nullopt;
    request.first_word = request.words.back();
    request.entries = word_count;
    request.aim_cols = request.aim_rows = 5 + word_count / 3;
    request.max_cols = 13;
    request.max_rows = 12;
    std::optional<std::vector<Placement>> placed = PlaceCrossword(request, seed);
    if (!placed) return std::nullopt;
    GeneratedGrid grid;
    grid.levelCharacters = letters;
    grid.wordCount = word_count;
    for (const Placement& p : *placed) {
        const int len = static_cast<int>(p.word.size());
        // An across word of 4 letters at x = 2 fills columns 2 to 5, so the width must be 6.
        grid.gridWidth = std::max(grid.gridWidth, p.across ? p.x + len : p.x + 1);
        grid.gridHeight = std::max(grid.gridHeight, p.across ? p.y + 1 : p.y + len);
        grid.gridWords.push_back({p.word, p.across ? 0 : 1, p.x, p.y});
    }
    return grid;
}

}  // namespace quabon::levelgen
