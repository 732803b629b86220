#pragma once

#include <deque>
#include <string>

#include "crossword/level_record.h"
#include "engine/behaviour.h"
#include "engine/ref.h"

namespace quabon {

using crossword::CareerLevelController;

// Holder of the career catalogue. It lives on the game manager's object, so the catalogue is filled
// once per run and survives every scene load.
class CareerLevelsManager : public engine::Behaviour {
public:
    // The first live instance. One whose object has been destroyed reads as null, so a newcomer can
    // take its place.
    static inline engine::Ref<CareerLevelsManager> Instance;

    // In the order appended: the record of level n stands at position n - 1. A deque, so records
    // handed out by reference stay put while the table grows.
    std::deque<CareerLevelController> Levels;

    // Appends one record; only the extra words are lower-cased.
    void PlayCareerLevel(int levelID, int classId, std::string levelCharacters, std::string extraWords,
                         std::string bonusWord, std::string gridWords, int gridWidth, int gridLength);

    // The first record with that id, or null.
    const CareerLevelController* GetCareerLevelByID(int levelID) const;

    void Awake() override;
};

}  // namespace quabon
