#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "server/translation/freedict_dictionary.h"
#include "server/translation/translation_choice.h"

namespace quabon::server {

// The game's target languages that Debian ships a FreeDict dictionary for: the game's two-letter
// code, the dictionary's three-letter name, whether an English-to-X dictionary exists and whether an
// X-to-English one does. A language with only the second is served from it read backwards.
struct FreeDictLanguage {
    const char* code;
    const char* dictionary;
    bool from_english;
    bool to_english;
};
inline constexpr FreeDictLanguage kFreeDictLanguages[] = {
    {"ar", "ara", true, true},  {"bg", "bul", true, false}, {"hr", "hrv", true, true},  {"da", "dan", true, true},
    {"nl", "nld", true, true},  {"fr", "fra", true, true},  {"de", "deu", true, true},  {"el", "ell", true, true},
    {"hi", "hin", true, false}, {"hu", "hun", true, true},  {"id", "ind", true, false}, {"ga", "gle", true, true},
    {"it", "ita", true, true},  {"no", "nor", true, false}, {"pl", "pol", true, true},  {"pt", "por", true, true},
    {"ru", "rus", true, false}, {"es", "spa", true, true},  {"sv", "swe", true, true},  {"tr", "tur", true, true},
    {"is", "isl", false, true}, {"sk", "slk", false, true}};

// One language's dictionaries.
class LanguageDictionaries {
public:
    // Throws std::runtime_error naming the file (and the package) when one is missing or broken.
    LanguageDictionaries(const std::filesystem::path& folder, const FreeDictLanguage& language);

    // The one to three most likely translations of an English word; empty when none is known.
    std::vector<std::string> Translations(std::string_view word) const;

private:
    std::unique_ptr<FreeDictDictionary> forward_;   // English to X
    std::unique_ptr<FreeDictDictionary> reverse_;   // X to English
    std::unique_ptr<BackwardIndex> backward_;       // reverse_ read backwards, without forward_
};

// Every language of kFreeDictLanguages, loaded once at start.
class TranslationStore {
public:
    static constexpr const char* kDefaultFolder = "/usr/share/dictd";

    // Throws std::runtime_error naming the file when a dictionary is missing or broken.
    explicit TranslationStore(const std::filesystem::path& folder = kDefaultFolder);

    // The dictionaries for a game language code, or null when the game's language has none.
    const LanguageDictionaries* For(std::string_view code) const;

private:
    std::map<std::string, std::unique_ptr<LanguageDictionaries>, std::less<>> languages_;
};

// The answer for a word: its translations joined by ", ", or empty.
std::string TranslationText(const LanguageDictionaries& dictionaries, std::string_view word);

}  // namespace quabon::server
