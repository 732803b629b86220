#pragma once

#include <string>

namespace quabon::crossword {

// One built-in level as the catalogues hold it. Records are filled once by their
// table and then only read.
struct LevelsController {
    int LevelID = 0;
    std::string LevelCharacters;  // wheel letters, in display order
    std::string GridWords;        // grid word list
    int GridWidth = 0;            // columns
    int GridLength = 0;           // rows

    virtual ~LevelsController() = default;
    virtual std::string ToString() const;
};

struct CareerLevelController : LevelsController {
    int ClassID = 0;  // planet, 1..8
    std::string BonusWord;
    std::string ExtraWords;

    std::string ToString() const override;
};

struct DailyChallengLevelController : LevelsController {
    std::string ExtraWords;

    std::string ToString() const override;
};

struct OnlineLevelController : LevelsController {
    std::string ToString() const override;
};

}  // namespace quabon::crossword
