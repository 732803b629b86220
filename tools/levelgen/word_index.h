#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace quabon::levelgen {

// Words grouped by their sorted letters, so the words a wheel spells are found
// by looking up each sub-multiset of its tiles instead of scanning the list.
class WordIndex {
public:
    void Add(const std::string& word);
    bool Contains(std::string_view word) const;
    size_t size() const { return words_.size(); }

    // Words of length [min_length, max_length] spellable from the tiles (each
    // tile used at most once), sorted by length then alphabetically.
    std::vector<std::string> SpellableFrom(std::string_view tiles, int min_length, int max_length) const;

    // Distinct sorted-letter keys of the words of one length, sorted.
    std::vector<std::string> KeysOfLength(int length) const;

    static std::string SortedLetters(std::string_view word);

private:
    std::unordered_map<std::string, std::vector<std::string>> by_key_;
    std::unordered_set<std::string> words_;
};

// True when `word` can be spelled from `tiles`, each tile used at most once.
bool CanSpell(std::string_view word, std::string_view tiles);

}  // namespace quabon::levelgen
