/*
 * Checks a custom level request and builds its crossword. LevelRequestProblem must pass first: it
 * ties the word count to the number of letters, and BuildLevel then searches downwards from that
 * count without checking the request again.
 */
#include "server/levels/levels_rules.h"

#include <algorithm>

namespace quabon::server {

std::optional<WordCountRange> WordCountsFor(int letters) {
    switch (letters) {
        case 5: return WordCountRange{5, 7};
        case 6: return WordCountRange{7, 9};
        case 7: return WordCountRange{7, 11};
        case 8: return WordCountRange{8, 13};
        default: return std::nullopt;
    }
}

std::string LevelRequestProblem(const LevelRequest& request) {
    if (request.game_mode != kSelfChallengeMode) return "gameMode must be self-challenge";
    // The length comes first because it picks the range used below. Six letters allow 7 to 9
    // words, so asking for 10 answers "wordCount must be 7 to 9 for 6 letters".
    auto range = WordCountsFor(static_cast<int>(request.characters.size()));
    if (!range) return "characters must be 5 to 8 letters";
    for (char c : request.characters)
        if (c < 'a' || c > 'z') return "characters must be the letters a to z";
    if (request.word_count < range->min || request.word_count > range->max)
        return "wordCount must be " + std::to_string(range->min) + " to " + std::to_string(range->max) + " for " +
               std::to_string(request.characters.size()) + " letters";
    return {};
}

std::optional<levelgen::GeneratedGrid> BuildLevel(const levelgen::WordLists& lists, const LevelRequest& request,
                                                  uint64_t seed) {
    const int letters = static_cast<int>(request.characters.size());
    // Counts the grid words of three letters up to the full length that these letters can spell.
    // It caps the search: a request for 9 words with 4 spellable ones tries 4, 3, 2 and 1, and
    // with none the loop does not run.
    const int spellable = static_cast<int>(lists.grid.SpellableFrom(request.characters, 3, letters).size());
    // Letters that spell fewer words than asked for still get the grid they allow; the client
    // decides whether it is enough to play.
    for (int count = std::min(request.word_count, spellable); count >= 1; --count) {
        // The first grid found has the highest count that worked. The same seed is used for each
        // attempt, so the result depends only on the lists, the request and the seed.
        if (auto grid = levelgen::GenerateGrid(lists, request.characters, count, seed)) return grid;
    }
    return std::nullopt;
}

}  // namespace quabon::server
