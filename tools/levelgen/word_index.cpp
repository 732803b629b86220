/*
 * Finds words by their letters: Add files each word under its letters in sorted order, so anagrams
 * share one key, and SpellableFrom looks up each sub-multiset of the tiles. Results that come out
 * of the hash map are sorted before they are returned, because its iteration order is unspecified
 * and seeded shuffles downstream need a stable order. CanSpell is a separate check that needs no
 * index.
 */
#include "tools/levelgen/word_index.h"

#include <algorithm>
#include <array>

namespace quabon::levelgen {

std::string WordIndex::SortedLetters(std::string_view word) {
    std::string key(word);
    std::sort(key.begin(), key.end());
    return key;
}

void WordIndex::Add(const std::string& word) {
    // A word offered again, for instance from a second list file, stops here, so it appears only
    // once under its key.
    if (!words_.insert(word).second) return;
    by_key_[SortedLetters(word)].push_back(word);
}

bool WordIndex::Contains(std::string_view word) const { return words_.count(std::string(word)) > 0; }

std::vector<std::string> WordIndex::SpellableFrom(std::string_view tiles, int min_length, int max_length) const {
    // Distinct letters with their counts; every choice of counts is one sub-multiset.
    std::string sorted = SortedLetters(tiles);
    std::vector<std::pair<char, int>> letters;
    for (char c : sorted) {
        if (!letters.empty() && letters.back().first == c) {
            ++letters.back().second;
        } else {
            letters.push_back({c, 1});
        }
    }
    std::vector<std::string> found;
    std::string key;
    // Takes the letters in ascending order and tries each count from none to all, so the key is
    // always sorted and matches the keys in by_key_. The tiles "aabt" give 3 * 2 * 2 = 12 choices,
    // each made once, so no word is found twice.
    auto visit = [&](auto&& self, size_t index) -> void {
        if (index == letters.size()) {
            int length = static_cast<int>(key.size());
            if (length < min_length || length > max_length) return;
            auto it = by_key_.find(key);
            if (it != by_key_.end()) found.insert(found.end(), it->second.begin(), it->second.end());
            return;
        }
        size_t before = key.size();
        for (int n = 0; n <= letters[index].second; ++n) {
            if (n > 0) key.push_back(letters[index].first);
            // Further copies would only make the key longer, so the rest of this branch is
            // skipped.
            if (static_cast<int>(key.size()) > max_length) break;
            self(self, index + 1);
        }
        // Gives the caller back its own prefix before it tries its next count.
        key.resize(before);
    };
    visit(visit, 0);
    std::sort(found.begin(), found.end(), [](const std::string& a, const std::string& b) {
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    });
    return found;
}

std::vector<std::string> WordIndex::KeysOfLength(int length) const {
    std::vector<std::string> keys;
    for (const auto& [key, words] : by_key_) {
        if (static_cast<int>(key.size()) == length) keys.push_back(key);
    }
    std::sort(keys.begin(), keys.end());
    return keys;
}

bool CanSpell(std::string_view word, std::string_view tiles) {
    std::array<int, 256> counts{};
    for (char c : tiles) ++counts[static_cast<unsigned char>(c)];
    for (char c : word) {
        // The count drops below zero at the first letter the tiles cannot supply. An empty word
        // can always be spelled.
        if (--counts[static_cast<unsigned char>(c)] < 0) return false;
    }
    return true;
}

}  // namespace quabon::levelgen
