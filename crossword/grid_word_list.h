#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quabon::crossword {

// One placed word in play. An empty `word` stands for no word.
struct Word {
    std::string word;
    int xAxis = 0;                // column of the first letter, from 0
    int yAxis = 0;                // row of the first letter, from 0
    std::string wordAlignment;    // "h" across, "v" down

    bool across() const { return wordAlignment == "h"; }
    bool operator==(const Word&) const = default;
};

// One placed word of a generated grid, as the level-generator service sends it.
struct GridWord {
    std::string str;
    int dir = 0;  // 0 across, anything else down
    int x = 0;
    int y = 0;
};

// Splits on `separator` and drops empty pieces.
std::vector<std::string> SplitPieces(std::string_view text, char separator);

// Integer in the forgiving form the level data uses: blanks around, optional sign.
std::optional<int> ParseLevelInt(std::string_view text);

// Converts entry texts ("word@dir,col,row"), in order. A malformed entry (no
// placement, fewer than three fields, a position that is not an integer) is
// skipped, so one bad entry never stops a level from loading.
std::vector<Word> FillWordsList(const std::vector<std::string>& entries);
std::vector<Word> FillWordsList(const std::vector<GridWord>& grid);

// The largest side a board can show: the catalogues' largest grid is 13 x 12, and past this the
// cells get too small to read on the reference canvas.
inline constexpr int kMaxGridSide = 16;

// What keeps these words from being shown on a grid of that size: a side outside 1..kMaxGridSide,
// or a word that starts or runs outside the grid. Empty when they fit.
std::string GridFitError(int width, int length, const std::vector<Word>& words);

// Removes the elements whose word is empty.
void RemoveUnNeededElements(std::vector<Word>& words);

// The whole grid word list: split on "-", then converted.
std::vector<Word> ParseGridWordList(std::string_view grid_words);

// First record whose word equals the bonus word ignoring case; empty record otherwise.
Word ChooseBonusWord(const std::vector<Word>& words, std::string_view bonus_word);

// Extra-word list split on "-", empty pieces dropped, order kept.
std::vector<std::string> ParseExtraWords(std::string_view extra_words);

// One one-character text per wheel tile, in display order.
std::vector<std::string> WheelLetters(std::string_view level_characters);

std::string ToLower(std::string_view text);

}  // namespace quabon::crossword
