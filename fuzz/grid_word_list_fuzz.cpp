// A level's grid word list ("word@dir,col,row-..."), its bonus word and its extra words.
#include <string>
#include <string_view>

#include "crossword/grid_word_list.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    using namespace quabon::crossword;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    // The first line is the grid word list, the second the bonus word, the rest the extra words.
    std::string_view grid = text.substr(0, text.find('\n'));
    std::string_view rest = grid.size() < text.size() ? text.substr(grid.size() + 1) : std::string_view{};
    std::string_view bonus = rest.substr(0, rest.find('\n'));
    std::string_view extras = bonus.size() < rest.size() ? rest.substr(bonus.size() + 1) : std::string_view{};
    std::vector<Word> words = ParseGridWordList(grid);
    RemoveUnNeededElements(words);
    ChooseBonusWord(words, bonus);
    ParseExtraWords(extras);
    WheelLetters(extras);
    GridFitError(13, 12, words);
    return 0;
}
