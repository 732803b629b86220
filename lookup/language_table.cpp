/*
 * Converts between a language's English name and its code by scanning the table: "French" gives
 * "fr", and "fr" gives "French".
 */
#include "lookup/language_table.h"

namespace quabon {

std::string CodeFromLanguage(std::string_view language) {
    for (const auto& row : kTranslationLanguages)
        if (row.name == language) return std::string(row.code);
    return "";
}

std::string LanguageFromCode(std::string_view code) {
    for (const auto& row : kTranslationLanguages)
        if (row.code == code) return std::string(row.name);
    return "None";
}

}  // namespace quabon
