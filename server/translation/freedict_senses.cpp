/*
 * Extracts the translations from the raw text of a dictionary entry. EntrySenses first checks the
 * entry's headword against the word, then goes through the remaining lines, passing over examples
 * and labelled references. Each line left is stripped of notes and numbering by Cleaned and split
 * at commas and semicolons by AddItems; whatever survives forms one sense. The work is done on
 * ASCII delimiters, so UTF-8 letters pass through unchanged.
 */
#include "server/translation/freedict_senses.h"

#include <cctype>

#include "server/translation/freedict_dictionary.h"

namespace quabon::server {
namespace {

constexpr int kMaxWords = 4;

std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

// The prefix must be given in lower case, because only the text is folded.
bool StartsWithCaseless(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && AsciiLower(text.substr(0, prefix.size())) == prefix;
}

// A sense number standing alone: "2.", "3)", or the roman "II." of grouped senses.
bool IsSenseNumber(std::string_view token) {
    // At least one character has to stand before the mark, so a lone "." is not taken for a
    // number.
    if (token.size() < 2 || (token.back() != '.' && token.back() != ')')) return false;
    token.remove_suffix(1);
    bool digits = true, roman = true;
    for (char c : token) {
        digits = digits && std::isdigit(static_cast<unsigned char>(c));
        roman = roman && (c == 'I' || c == 'V' || c == 'X');
    }
    return digits || roman;
}

// The line without bracketed parts and braces, spaces collapsed, sense numbers dropped.
std::string Cleaned(std::string_view line) {
    // One depth counts all three kinds of bracket. A stray closing one cannot take it below zero,
    // and one left open drops the rest of the line. Traced: "2. Hund <masc>, Welpe" loses its
    // number and tag and comes out as "Hund, Welpe".
    std::string flat;
    int depth = 0;
    for (char c : line) {
        if (c == '<' || c == '(' || c == '[') ++depth;
        else if (c == '>' || c == ')' || c == ']') depth = depth > 0 ? depth - 1 : 0;
        else if (depth == 0 && c != '{' && c != '}') flat += c;
        // The space keeps the words on either side of a removed note from running together.
        if (depth == 0 && (c == ')' || c == ']' || c == '>')) flat += ' ';
    }
    std::string out;
    std::size_t at = 0;
    while (at < flat.size()) {
        std::size_t start = flat.find_first_not_of(" \t", at);
        if (start == std::string::npos) break;
        std::size_t end = flat.find_first_of(" \t", start);
        if (end == std::string::npos) end = flat.size();
        std::string_view token(flat.data() + start, end - start);
        at = end;
        if (IsSenseNumber(token)) continue;
        // A comma or semicolon left alone by a removed note sticks to what came before.
        if (!out.empty() && token.find_first_not_of(",;") != std::string_view::npos) out += ' ';
        out += token;
    }
    return out;
}

void AddItems(std::string_view line, std::vector<std::string>& items) {
    std::string clean = Cleaned(line);
    std::size_t start = 0;
    // Each round moves start past the separator it found; after the last item it stands at size +
    // 1, which ends the loop. An empty line gives one empty item, dropped below.
    while (start <= clean.size()) {
        std::size_t end = clean.find_first_of(",;", start);
        if (end == std::string::npos) end = clean.size();
        std::string_view item = Trim(std::string_view(clean).substr(start, end - start));
        start = end + 1;
        while (!item.empty() && (item.back() == '.' || item.back() == ':')) item.remove_suffix(1);
        while (!item.empty() && (item.front() == '-' || item.front() == ' ')) item.remove_prefix(1);
        if (item.empty()) continue;
        int words = 1;
        // Cleaned leaves single spaces between words, so each space means one more word: three
        // spaces are four words and kept, four spaces are too many.
        for (char c : item) words += c == ' ';
        if (words > kMaxWords) continue;
        items.emplace_back(item);
    }
}

}  // namespace

std::string EntryHeadword(std::string_view entry) {
    std::string_view headline = entry.substr(0, entry.find('\n'));
    // With none of these marks cut is npos, and substr keeps the whole line. "cat /x/ <n>" gives
    // "cat".
    std::size_t cut = headline.find_first_of("/<(");
    return std::string(Trim(headline.substr(0, cut)));
}

Senses EntrySenses(std::string_view entry, std::string_view word) {
    Senses senses;
    // This also rejects entries that Entries returned only because their hashes collide.
    if (AsciiLower(EntryHeadword(entry)) != AsciiLower(Trim(word))) return senses;
    std::size_t first_end = entry.find('\n');
    if (first_end == std::string_view::npos) return senses;
    std::string_view rest = entry.substr(first_end + 1);
    while (!rest.empty()) {
        std::size_t end = rest.find('\n');
        std::string_view line = Trim(rest.substr(0, end));
        // Moves on before any of the skips below, so that continue cannot repeat a line. A last
        // line without a newline leaves rest empty and ends the loop.
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        // Examples are quoted, their translations follow a dash; notes and references are labelled.
        if (line.empty() || line.front() == '"' || line.front() == '-') continue;
        if (StartsWithCaseless(line, "see:") || StartsWithCaseless(line, "synonym") ||
            StartsWithCaseless(line, "antonym") || StartsWithCaseless(line, "note:"))
            continue;
        std::vector<std::string> items;
        AddItems(line, items);
        // A line with nothing usable adds no sense, so every sense returned has at least one
        // translation.
        if (!items.empty()) senses.push_back(std::move(items));
    }
    return senses;
}

}  // namespace quabon::server
