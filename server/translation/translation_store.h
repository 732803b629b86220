#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "server/translation/dictzip_reader.h"

namespace quabon::server {

// The game's target languages that Debian ships an English-to-X FreeDict dictionary for: the
// game's two-letter code and the dictionary's three-letter name.
struct FreeDictLanguage {
    const char* code;
    const char* dictionary;
};
inline constexpr FreeDictLanguage kFreeDictLanguages[] = {
    {"ar", "ara"}, {"bg", "bul"}, {"hr", "hrv"}, {"da", "dan"}, {"nl", "nld"}, {"fr", "fra"}, {"de", "deu"},
    {"el", "ell"}, {"hi", "hin"}, {"hu", "hun"}, {"id", "ind"}, {"ga", "gle"}, {"it", "ita"}, {"no", "nor"},
    {"pl", "pol"}, {"pt", "por"}, {"ru", "rus"}, {"es", "spa"}, {"sv", "swe"}, {"tr", "tur"}};

// One FreeDict dictionary (dictd format: a text index of headword, base-64 offset and length, and
// the dictzip data), its index in memory.
class FreeDictDictionary {
public:
    FreeDictDictionary(const std::filesystem::path& index, const std::filesystem::path& data);

    // The raw entries listed under the word (lower case), in index order.
    std::vector<std::string> Entries(std::string_view word) const;

private:
    // One index line; the headword points into text_. A few large blocks rather than a map of a
    // million small ones, so loading and freeing all dictionaries stay quick.
    struct Entry {
        std::string_view headword;
        std::uint64_t offset;
        std::uint32_t length;
    };
    std::string text_;            // the index file, headwords in lower case
    std::vector<Entry> entries_;  // sorted by headword, index order kept among equals
    DictzipReader data_;
};

// Every dictionary of kFreeDictLanguages, loaded once at start.
class TranslationStore {
public:
    static constexpr const char* kDefaultFolder = "/usr/share/dictd";

    // Throws std::runtime_error naming the file when a dictionary is missing or broken.
    explicit TranslationStore(const std::filesystem::path& folder = kDefaultFolder);

    // The dictionary for a game language code, or null when the game's language has none.
    const FreeDictDictionary* For(std::string_view code) const;

private:
    std::map<std::string, std::unique_ptr<FreeDictDictionary>, std::less<>> dictionaries_;
};

// The translation text of a word's entries: for each entry whose headword is the word (FreeDict
// also lists abbreviations under the letters they stand for), its lines after the headword line,
// without cross references ("see:", "Synonym(s):", "Antonym(s):"), braces and blank lines; entries
// joined by a line break. Empty when no entry is the word's own.
std::string TranslationText(const std::vector<std::string>& entries, std::string_view word);

}  // namespace quabon::server
