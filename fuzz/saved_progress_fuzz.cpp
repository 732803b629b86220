// A level's saved progress string ("row-cell-letter," per revealed cell) as prefs.db keeps it.
#include <cstdlib>
#include <string_view>

#include "crossword/grid_word_list.h"
#include "crossword/saved_progress.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    using namespace quabon::crossword;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const std::string& entry : SplitPieces(text, ',')) {
        auto square = ParseSavedSquare(entry);
        // The board looks the cell up at (row - 1, cell - 1): both must stay in range.
        if (square && (square->row < 1 || square->cell < 1 || square->letter.empty())) std::abort();
    }
    return 0;
}
