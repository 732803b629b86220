#pragma once

#include <array>
#include <string>
#include <string_view>

namespace quabon {

// One target language of the translator: its English name and its two-letter code.
struct TranslationLanguage {
    std::string_view name;
    std::string_view code;
};

inline constexpr std::array<TranslationLanguage, 33> kTranslationLanguages{{
    {"Albanian", "sq"},  {"Arabic", "ar"},    {"Armenian", "hy"},  {"Azerbaijani", "az"}, {"Bulgarian", "bg"},
    {"Croatian", "hr"},  {"Danish", "da"},    {"Dutch", "nl"},     {"French", "fr"},      {"Georgian", "ka"},
    {"German", "de"},    {"Greek", "el"},     {"Hebrew", "he"},    {"Hindi", "hi"},       {"Hungarian", "hu"},
    {"Icelandic", "is"}, {"Indonesian", "id"}, {"Irish", "ga"},    {"Italian", "it"},     {"Korean", "ko"},
    {"Norwegian", "no"}, {"Persian", "fa"},   {"Polish", "pl"},    {"Portuguese", "pt"},  {"Romanian", "ro"},
    {"Russian", "ru"},   {"Slovak", "sk"},    {"Spanish", "es"},   {"Swedish", "sv"},     {"Thai", "th"},
    {"Turkish", "tr"},   {"Ukrainian", "uk"}, {"Urdu", "ur"},
}};

// The code of a table name (compared exactly); "" for any other name.
std::string CodeFromLanguage(std::string_view language);
// The name of a table code; "None" for any other code.
std::string LanguageFromCode(std::string_view code);

}  // namespace quabon
