/*
 * Keeps the online levels in the order they were appended and serves them in two ways: by id, or
 * by a random draw among those whose wheel has a given number of letters. A draw filters the whole
 * list afresh, so levels appended since the last draw take part at once.
 */
#include "online/online_levels_manager.h"

#include <string_view>

#include "career/level_lookup.h"
#include "engine/game_object.h"
#include "engine/math/random.h"
#include "engine/first_instance.h"

namespace quabon {

namespace {

// The result is a view into the caller's string and must not outlive it. Text that is blank
// throughout gives an empty view.
std::string_view TrimBlanks(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n\v\f";
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

}  // namespace

void OnlineLevelsManager::PlayOnlineLevel(int levelID, std::string levelCharacters, std::string gridWords,
                                          int gridWidth, int gridLength) {
    OnlineLevelController& level = Levels.emplace_back();
    level.LevelID = levelID;
    level.LevelCharacters = std::move(levelCharacters);
    level.GridWords = std::move(gridWords);
    level.GridWidth = gridWidth;
    level.GridLength = gridLength;
}

const OnlineLevelController* OnlineLevelsManager::GetOnlineLevelByID(int levelID) const {
    return FindLevelByID(Levels, levelID);
}

std::vector<const OnlineLevelController*> OnlineLevelsManager::LevelsWithWheel(int letters) const {
    std::vector<const OnlineLevelController*> matching;
    for (const OnlineLevelController& level : Levels) {
        // Blanks inside the wheel still count: " abc " and "a b" both measure 3.
        if (static_cast<int>(TrimBlanks(level.LevelCharacters).size()) == letters) matching.push_back(&level);
    }
    return matching;
}

const OnlineLevelController* OnlineLevelsManager::DrawLevelWithWheel(int letters) const {
    std::vector<const OnlineLevelController*> matching = LevelsWithWheel(letters);
    if (matching.empty()) return nullptr;
    // The empty case has already returned, so index 0 exists.
    return matching[engine::Random::Range(0, static_cast<int>(matching.size()))];
}

void OnlineLevelsManager::Awake() {
    engine::ClaimFirstInstance(Instance, this);
}

}  // namespace quabon
