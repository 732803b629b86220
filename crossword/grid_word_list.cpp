/*
 * Turns the level data's text into placed words, wheel tiles and extra words, and checks that
 * placed words fit a board. A grid word list is cut at "-", then at "@" and ",", so the later
 * steps rest on one splitter that drops empty pieces. Bad entries are skipped rather than
 * reported, while the fit check returns its finding as text. The functions share no state.
 */
#include "crossword/grid_word_list.h"

#include <cctype>
#include <limits>

namespace quabon::crossword {

std::vector<std::string> SplitPieces(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    size_t start = 0;
    while (start <= text.size()) {
        // With no further separator, end becomes the text's length, so start passes it and the
        // loop stops. "a--b" gives "a" and "b", and an empty text gives no pieces.
        size_t end = text.find(separator, start);
        if (end == std::string_view::npos) end = text.size();
        if (end > start) pieces.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

std::optional<int> ParseLevelInt(std::string_view text) {
    auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        // Stops before the 64-bit value can overflow, yet lets 2147483648 through because
        // "-2147483648" is a valid int. The range check after the sign is applied rejects the
        // positive one.
        if (value > static_cast<long long>(std::numeric_limits<int>::max()) + 1) return std::nullopt;
    }
    if (negative) value = -value;
    if (value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min()) return std::nullopt;
    return static_cast<int>(value);
}

std::vector<Word> FillWordsList(const std::vector<std::string>& entries) {
    std::vector<Word> words;
    words.reserve(entries.size());
    for (const std::string& entry : entries) {
        std::vector<std::string> pieces = SplitPieces(entry, '@');
        if (pieces.size() < 2) continue;
        // "CAT@0,2,5" becomes CAT across at column 2, row 5. The column comes before the row, and
        // a direction other than exactly "0" means down.
        std::vector<std::string> fields = SplitPieces(pieces[1], ',');
        if (fields.size() < 3) continue;
        std::optional<int> column = ParseLevelInt(fields[1]);
        std::optional<int> row = ParseLevelInt(fields[2]);
        if (!column || !row) continue;
        words.push_back(Word{pieces[0], *column, *row, fields[0] == "0" ? "h" : "v"});
    }
    return words;
}

std::vector<Word> FillWordsList(const std::vector<GridWord>& grid) {
    std::vector<Word> words;
    words.reserve(grid.size());
    for (const GridWord& element : grid) {
        words.push_back(Word{element.str, element.x, element.y, element.dir == 0 ? "h" : "v"});
    }
    return words;
}

std::string GridFitError(int width, int length, const std::vector<Word>& words) {
    if (width < 1 || width > kMaxGridSide || length < 1 || length > kMaxGridSide)
        return "a grid of " + std::to_string(width) + " x " + std::to_string(length) + " is outside 1 to " +
               std::to_string(kMaxGridSide) + " cells a side";
    for (const Word& w : words) {
        // In 64 bits, so a position near the int limit cannot wrap past the test.
        const long long size = static_cast<long long>(w.word.size());
        const long long last_column = w.xAxis + (w.across() ? size - 1 : 0);
        // A word of 5 letters across from column 8 ends at 8 + 4 = 12 and fits a width of 13; from
        // column 9 it ends at 13 and is refused.
        const long long last_row = w.yAxis + (w.across() ? 0 : size - 1);
        if (w.xAxis < 0 || w.yAxis < 0 || last_column >= width || last_row >= length)
            return "\"" + w.word + "\" at column " + std::to_string(w.xAxis) + ", row " + std::to_string(w.yAxis) +
                   " runs outside the " + std::to_string(width) + " x " + std::to_string(length) + " grid";
    }
    return {};
}

void RemoveUnNeededElements(std::vector<Word>& words) {
    std::erase_if(words, [](const Word& w) { return w.word.empty(); });
}

std::vector<Word> ParseGridWordList(std::string_view grid_words) {
    // The cut at "-" comes first, so a minus sign inside a placement also splits the entry, and
    // neither half converts to a word.
    return FillWordsList(SplitPieces(grid_words, '-'));
}

std::string ToLower(std::string_view text) {
    std::string lower(text);
    // The cast matters: tolower is undefined for a negative char.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

Word ChooseBonusWord(const std::vector<Word>& words, std::string_view bonus_word) {
    // Returns early so that an empty bonus word cannot match a record whose word is empty.
    if (bonus_word.empty()) return Word{};
    const std::string wanted = ToLower(bonus_word);
    for (const Word& w : words) {
        if (ToLower(w.word) == wanted) return w;
    }
    return Word{};
}

std::vector<std::string> ParseExtraWords(std::string_view extra_words) { return SplitPieces(extra_words, '-'); }

std::vector<std::string> WheelLetters(std::string_view level_characters) {
    std::vector<std::string> letters;
    letters.reserve(level_characters.size());
    // Repeated letters keep their own tiles: "LEVEL" gives five texts.
    for (char c : level_characters) letters.emplace_back(1, c);
    return letters;
}

}  // namespace quabon::crossword
