// A level catalogue file (data/levels/*.tsv): every row the readers keep must fit a board.
#include <cstdlib>
#include <string_view>

#include "crossword/grid_word_list.h"
#include "crossword/level_catalogue_reader.h"

namespace {

template <typename Read>
void Check(const Read& read) {
    for (const auto& level : read.levels) {
        if (!quabon::crossword::GridFitError(level.GridWidth, level.GridLength,
                                             quabon::crossword::ParseGridWordList(level.GridWords))
                 .empty())
            std::abort();  // a kept level that no board can show
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    Check(quabon::crossword::ReadCareerCatalogue(text));
    Check(quabon::crossword::ReadDailyCatalogue(text));
    Check(quabon::crossword::ReadOnlineCatalogue(text));
    return 0;
}
