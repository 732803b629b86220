#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "crossword/level_catalogue_reader.h"

namespace quabon {

// The text of data/levels/<file_name> in the assets folder, or nothing (logged) when it cannot be read.
std::optional<std::string> ReadBuiltInLevelFile(std::string_view file_name);

// Logs what a catalogue read could not take in, and a short count when the table came out smaller
// or larger than the game expects.
void ReportCatalogueRead(std::string_view file_name, const std::vector<std::string>& errors, std::size_t read,
                         std::size_t expected);

// Every record of a built-in level file that could be read. A missing file gives none and a damaged
// row is left out, both logged: the game starts with what it has rather than not at all.
template <typename Record>
std::vector<Record> ReadBuiltInLevels(std::string_view file_name, std::size_t expected,
                                      crossword::CatalogueRead<Record> (*read)(std::string_view)) {
    std::optional<std::string> text = ReadBuiltInLevelFile(file_name);
    if (!text) return {};
    crossword::CatalogueRead<Record> result = read(*text);
    ReportCatalogueRead(file_name, result.errors, result.levels.size(), expected);
    return std::move(result.levels);
}

}  // namespace quabon
