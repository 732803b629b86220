/*
 * ParseTsv cuts text into lines, takes the first non-blank one as the header and keeps only rows
 * as wide as it, while bad rows go to the caller's error list. FormatTsvLine is the writing side
 * and refuses characters that would break that format, as there is no escaping.
 */
#include "crossword/tsv_table.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace quabon::crossword {

// With duplicate header names the first index wins; the match is exact, including case.
std::optional<size_t> TsvTable::Column(std::string_view name) const {
    for (size_t i = 0; i < header.size(); ++i) {
        if (header[i] == name) return i;
    }
    return std::nullopt;
}

namespace {

// Yields one field more than there are tabs, so empty fields keep their place: "a\t\tb" gives "a",
// "" and "b".
std::vector<std::string> SplitTabs(std::string_view line) {
    std::vector<std::string> fields;
    size_t start = 0;
    while (true) {
        size_t tab = line.find('\t', start);
        if (tab == std::string_view::npos) {
            fields.emplace_back(line.substr(start));
            return fields;
        }
        fields.emplace_back(line.substr(start, tab - start));
        start = tab + 1;
    }
}

}  // namespace

TsvTable ParseTsv(std::string_view text, std::vector<std::string>& errors) {
    TsvTable table;
    bool have_header = false;
    int line_number = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        // Without a final newline, end is text.size(), so start passes it and the loop stops.
        start = end + 1;
        // Counted before blank lines are skipped, so reported numbers match the file.
        ++line_number;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) continue;
        std::vector<std::string> fields = SplitTabs(line);
        if (!have_header) {
            table.header = std::move(fields);
            have_header = true;
            continue;
        }
        if (fields.size() != table.header.size()) {
            errors.push_back("line " + std::to_string(line_number) + ": " + std::to_string(fields.size()) +
                             " fields, header has " + std::to_string(table.header.size()));
            continue;
        }
        table.rows.push_back({line_number, std::move(fields)});
    }
    if (!have_header) errors.push_back("no header row");
    return table;
}

std::string FormatTsvLine(const std::vector<std::string>& fields) {
    std::string line;
    for (size_t i = 0; i < fields.size(); ++i) {
        // An empty list, or a single empty field, passes and gives a bare newline, which ParseTsv
        // skips as blank.
        if (fields[i].find_first_of("\t\r\n") != std::string::npos) {
            throw std::invalid_argument("field holds a tab or line break: " + fields[i]);
        }
        if (i > 0) line += '\t';
        line += fields[i];
    }
    line += '\n';
    return line;
}

// Binary mode keeps the bytes as stored. An empty file gives an empty string; nullopt means the
// file did not open.
std::optional<std::string> ReadTextFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

}  // namespace quabon::crossword
