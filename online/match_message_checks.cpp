/*
 * Checks the values carried by match messages before they are used. The functions ending in
 * Problem return an empty text when a value is acceptable and otherwise a short reason, while
 * ReadCellCode returns the parsed cell or nothing. Sizes are tested before texts are split or
 * pictures decoded, which limits the work an oversized value can cause.
 */
#include "online/match_message_checks.h"

#include "crossword/grid_word_list.h"
#include "platform/image/image.h"
#include "social/firebase_script.h"

namespace quabon::match {

namespace {

// Accepts digits only: no sign, blank or empty text. The limit of four digits keeps the result at
// 9999 or less, so the sum can't overflow. Leading zeros pass, so "007" gives 7.
std::optional<int> StrictIndex(std::string_view text) {
    if (text.empty() || text.size() > 4) return std::nullopt;
    int n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n;
}

// Returns a view into the caller's text, valid only as long as that text lives. Text made only of
// blanks becomes empty.
std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r' || s.front() == '\n'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

bool LowerLetters(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < 'a' || c > 'z') return false;
    return true;
}

}  // namespace

// Both numbers count from 0. On a grid of 3 rows and 6 columns "2,5" is the last cell, while "3,0"
// and "2,5,1" give nothing.
std::optional<std::pair<int, int>> ReadCellCode(std::string_view code, int rows, int columns) {
    auto pieces = crossword::SplitPieces(code, ',');
    if (pieces.size() != 2) return std::nullopt;
    auto row = StrictIndex(pieces[0]);
    auto cell = StrictIndex(pieces[1]);
    if (!row || !cell || *row >= rows || *cell >= columns) return std::nullopt;
    return std::pair{*row, *cell};
}

std::string MatchLevelError(int length, int width, std::string_view chars, std::string_view words) {
    const std::string_view letters = Trimmed(chars);
    if (letters.empty() || letters.size() > kMaxWheelLetters || !LowerLetters(letters))
        return "the wheel letters are not 1 to 8 lower-case letters";
    if (words.size() > kMaxGridWordsText) return "the grid word list is too long";
    auto entries = crossword::SplitPieces(Trimmed(words), '-');
    if (entries.empty()) return "the grid word list is empty";
    auto parsed = crossword::FillWordsList(entries);
    // Unequal counts show that some entry did not become a word, so the whole list is refused
    // instead of being played with a word missing.
    if (parsed.size() != entries.size()) return "an entry of the grid word list does not parse";
    for (std::size_t i = 0; i < parsed.size(); ++i) {
        const auto& w = parsed[i];
        // Compares each word with those before it; the limit on the text's length above keeps this
        // double loop short.
        for (std::size_t j = 0; j < i; ++j)
            if (parsed[j].word == w.word) return "the word \"" + w.word + "\" is listed twice";
        if (!LowerLetters(w.word)) return "the word \"" + w.word + "\" is not lower-case letters";
        if (w.word.size() > letters.size()) return "the word \"" + w.word + "\" is longer than the wheel";
    }
    // The argument order changes here: GridFitError takes the width first, whereas this function
    // takes the length first.
    return crossword::GridFitError(width, length, parsed);
}

}  // namespace quabon::match

namespace quabon {

namespace {
constexpr std::size_t kMaxNameBytes = 64;
}  // namespace

// The limit counts bytes, not characters, so 32 letters of two bytes each already fill it.
std::string OpponentNameProblem(const std::string& name) {
    return name.size() > kMaxNameBytes ? "a player's name is at most 64 bytes" : "";
}

// No picture is fine (the player has none loaded yet); any other must decode within the limits.
std::string PictureProblem(const platform::Bytes& picture) {
    if (picture.empty()) return {};
    if (picture.size() > FirebaseScript::MaxPictureBytes) return "the picture is larger than 1 MiB";
    auto decoded = platform::decode_image(picture);
    return decoded ? "" : "the picture does not decode: " + decoded.error().message;
}

std::string LevelProblem(int length, int width, const std::string& chars, const std::string& words) {
    return match::MatchLevelError(length, width, chars, words);
}

std::string BackgroundProblem(int bg) { return match::IsBackgroundNumber(bg) ? "" : "a background is 0 to 8"; }

std::string EmojiProblem(int index) { return match::IsEmojiNumber(index) ? "" : "an emoji is 1 to 6"; }

// "Draw" is never sent: each device finds it alone when the clock ends with equal counts.
std::string ResultProblem(const std::string& result) {
    return result == "Win" || result == "Defeat" ? "" : "a result sent is \"Win\" or \"Defeat\"";
}

std::string CountProblem(int count) { return count >= 0 ? "" : "a count is not negative"; }

std::string CellCodeProblem(const std::string& code, int length, int width) {
    // The length is the number of rows and the width the number of columns, so swapping them would
    // refuse valid cells on a grid that isn't square.
    return match::ReadCellCode(code, length, width) ? "" : "a cell code names no cell of the grid";
}

}  // namespace quabon
