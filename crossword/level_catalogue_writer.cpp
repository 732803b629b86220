/*
 * Writes level records as tab-separated catalogue text, one function for each kind of level. Each
 * starts with a header line and appends a line per record, so an empty list gives the header
 * alone. Text fields go to FormatTsvLine as they are held, and numbers pass through Int first.
 */
#include "crossword/level_catalogue_writer.h"

#include "crossword/tsv_table.h"

namespace quabon::crossword {

namespace {

std::string Int(int value) { return std::to_string(value); }

}  // namespace

// The values must stay in the order of the header names: the readers find fields by name, so
// swapping two values here would load them into the wrong fields.
std::string WriteCareerCatalogue(const std::vector<CareerLevelController>& levels) {
    std::string text = FormatTsvLine({"LevelID", "ClassID", "LevelCharacters", "ExtraWords", "BonusWord", "GridWords",
                                      "GridWidth", "GridLength"});
    for (const CareerLevelController& r : levels) {
        text += FormatTsvLine({Int(r.LevelID), Int(r.ClassID), r.LevelCharacters, r.ExtraWords, r.BonusWord,
                               r.GridWords, Int(r.GridWidth), Int(r.GridLength)});
    }
    return text;
}

// Has no ClassID or BonusWord column, as daily records hold neither.
std::string WriteDailyCatalogue(const std::vector<DailyChallengLevelController>& levels) {
    std::string text =
        FormatTsvLine({"LevelID", "LevelCharacters", "ExtraWords", "GridWords", "GridWidth", "GridLength"});
    for (const DailyChallengLevelController& r : levels) {
        text += FormatTsvLine(
            {Int(r.LevelID), r.LevelCharacters, r.ExtraWords, r.GridWords, Int(r.GridWidth), Int(r.GridLength)});
    }
    return text;
}

std::string WriteOnlineCatalogue(const std::vector<OnlineLevelController>& levels) {
    std::string text = FormatTsvLine({"LevelID", "LevelCharacters", "GridWords", "GridWidth", "GridLength"});
    for (const OnlineLevelController& r : levels) {
        text += FormatTsvLine({Int(r.LevelID), r.LevelCharacters, r.GridWords, Int(r.GridWidth), Int(r.GridLength)});
    }
    return text;
}

}  // namespace quabon::crossword
