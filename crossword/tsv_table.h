#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quabon::crossword {

// A tab-separated table with a header row of field names.
struct TsvTable {
    std::vector<std::string> header;
    struct Row {
        int line = 0;  // 1-based line in the file, for messages
        std::vector<std::string> fields;
    };
    std::vector<Row> rows;

    // Index of a header field, or nothing when the table leaves it out.
    std::optional<size_t> Column(std::string_view name) const;
};

// Parses the text; lines with the wrong number of fields are reported in
// `errors` and left out. Blank lines are skipped; "\r\n" endings are accepted.
TsvTable ParseTsv(std::string_view text, std::vector<std::string>& errors);

// Joins fields with tabs. Throws std::invalid_argument when a field holds a
// tab or a line break, which would silently shift every later column.
std::string FormatTsvLine(const std::vector<std::string>& fields);

std::optional<std::string> ReadTextFile(const std::string& path);

}  // namespace quabon::crossword
