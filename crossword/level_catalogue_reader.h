#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "crossword/level_record.h"

namespace quabon::crossword {

// Records read from a catalogue file, with one message per row that could
// not be read (the row is left out; the others still load).
template <typename Record>
struct CatalogueRead {
    std::vector<Record> levels;
    std::vector<std::string> errors;

    bool ok() const { return errors.empty(); }
};

// Each reader needs the columns LevelID, LevelCharacters, GridWords, GridWidth
// and GridLength (career also ClassID); a missing BonusWord or ExtraWords column
// reads as empty. Extra words are lower-cased as the tables store them. A level
// whose grid a board cannot show (GridFitError) is refused, naming the level; no
// other content is checked, so odd levels (a "?" tile, an unspellable word) load as written.
CatalogueRead<CareerLevelController> ReadCareerCatalogue(std::string_view text);
CatalogueRead<DailyChallengLevelController> ReadDailyCatalogue(std::string_view text);
CatalogueRead<OnlineLevelController> ReadOnlineCatalogue(std::string_view text);

}  // namespace quabon::crossword
