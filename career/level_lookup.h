#pragma once

namespace quabon {

// The first record of a level table whose LevelID is levelID, or null. Tables are small and looked
// up a few times per launch, so a scan serves.
template <typename Table>
const typename Table::value_type* FindLevelByID(const Table& levels, int levelID) {
    for (const auto& level : levels) {
        if (level.LevelID == levelID) return &level;
    }
    return nullptr;
}

}  // namespace quabon
