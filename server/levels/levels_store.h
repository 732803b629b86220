#pragma once

#include <filesystem>

#include "tools/levelgen/word_lists.h"

namespace quabon::server {

// The words grids are made of: the level generator's grid list, loaded once at start.
class LevelWordStore {
public:
    // Throws std::runtime_error when a word list is missing.
    explicit LevelWordStore(const std::filesystem::path& assets_dir);

    const levelgen::WordLists& lists() const { return lists_; }

private:
    levelgen::WordLists lists_;
};

}  // namespace quabon::server
