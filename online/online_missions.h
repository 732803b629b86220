#pragma once

namespace quabon {

// The built-in online levels.
class OnlineMissions {
public:
    static constexpr int kLevelCount = 356;

    // Appends the online levels of data/levels/online.tsv, in file order (id order), to
    // OnlineLevelsManager::Instance. Without an instance nothing is filled; a missing or damaged
    // file is logged and whatever could be read is kept.
    static void InitilizeOnline();
};

}  // namespace quabon
