#pragma once

#include <string>
#include <vector>

#include "tools/levelgen/word_index.h"

namespace quabon::levelgen {

// The two word lists levels are made from: grid words from the common size
// classes, extra words from a broader class (which includes the grid words).
struct WordLists {
    WordIndex grid;
    WordIndex extra;
};

struct WordListSource {
    std::string scowl_dir = "/usr/share/dict/scowl";
    std::string blocklist_path;  // one word a line; '#' starts a comment
    std::vector<int> grid_classes{10, 20, 35};
    std::vector<int> extra_classes{10, 20, 35, 40, 50};
};

// Loads the lists; throws std::runtime_error when a list file is missing, since
// levels made from a partial list would silently differ from the committed ones.
WordLists LoadWordLists(const WordListSource& source);

}  // namespace quabon::levelgen
