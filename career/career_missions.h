#pragma once

namespace quabon {

// The built-in career content.
class CareerMissions {
public:
    static constexpr int kLevelCount = 1035;

    // Appends the career levels of data/levels/career.tsv, in file order (id order), to
    // CareerLevelsManager::Instance. Without an instance nothing is filled; a missing or damaged
    // file is logged and whatever could be read is kept.
    static void InitilizeCareer();
};

}  // namespace quabon
