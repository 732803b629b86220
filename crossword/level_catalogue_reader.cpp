/*
 * Turns catalogue text into level records, one per table row. The three public readers share
 * ReadCatalogue, which parses the table, checks its columns, fills the common fields and then
 * calls a small function for the fields of that kind of level. RowReader notes problems in the
 * result's error list and remembers whether its row failed. A missing required column stops the
 * whole read, while a bad row is only left out.
 */
#include "crossword/level_catalogue_reader.h"

#include <optional>

#include "crossword/grid_word_list.h"
#include "crossword/tsv_table.h"

namespace quabon::crossword {

namespace {

// Reads the fields of one row into a record, collecting what is wrong.
class RowReader {
public:
    // Keeps references only, so the table, the row and the error list must outlive the reader.
    RowReader(const TsvTable& table, const TsvTable::Row& row, std::vector<std::string>& errors)
        : table_(table), row_(row), errors_(errors) {}

    // A column absent from the header reads as empty without failing the row. One that is present
    // is indexed directly, which relies on the row having a field at that position.
    std::string Text(std::string_view name) const {
        std::optional<size_t> column = table_.Column(name);
        return column ? row_.fields[*column] : std::string();
    }

    // A missing column gives 0 without an error, so a number that must be there has to be named in
    // the HasColumns check. Text that is not a number also gives 0, but marks the row as failed.
    int Int(std::string_view name) {
        std::optional<size_t> column = table_.Column(name);
        if (!column) return 0;
        std::optional<int> value = ParseLevelInt(row_.fields[*column]);
        if (!value) {
            Fail(std::string(name) + " is not a number: \"" + row_.fields[*column] + "\"");
            return 0;
        }
        return *value;
    }

    void Fail(const std::string& message) {
        failed_ = true;
        errors_.push_back("line " + std::to_string(row_.line) + ": " + message);
    }

    bool failed() const { return failed_; }

private:
    const TsvTable& table_;
    const TsvTable::Row& row_;
    std::vector<std::string>& errors_;
    bool failed_ = false;
};

// Goes on after the first missing name, so one read reports all the missing columns of the list.
bool HasColumns(const TsvTable& table, std::initializer_list<std::string_view> names,
                std::vector<std::string>& errors) {
    bool all = true;
    for (std::string_view name : names) {
        if (!table.Column(name)) {
            errors.push_back("missing column " + std::string(name));
            all = false;
        }
    }
    return all;
}

template <typename Record, typename Fill>
CatalogueRead<Record> ReadCatalogue(std::string_view text, std::initializer_list<std::string_view> extra_columns,
                                    Fill fill) {
    CatalogueRead<Record> result;
    TsvTable table = ParseTsv(text, result.errors);
    // The extra columns are checked only once the common ones are all present. On failure the
    // result has no levels, only errors.
    if (!HasColumns(table, {"LevelID", "LevelCharacters", "GridWords", "GridWidth", "GridLength"}, result.errors) ||
        !HasColumns(table, extra_columns, result.errors)) {
        return result;
    }
    for (const TsvTable::Row& row : table.rows) {
        // A new reader for each row starts with failed_ false, so one bad row does not spoil the
        // next.
        RowReader reader(table, row, result.errors);
        Record record;
        record.LevelID = reader.Int("LevelID");
        record.LevelCharacters = reader.Text("LevelCharacters");
        record.GridWords = reader.Text("GridWords");
        record.GridWidth = reader.Int("GridWidth");
        record.GridLength = reader.Int("GridLength");
        // Runs before the failure check, so a bad ClassID drops the row just as a bad LevelID
        // does.
        fill(reader, record);
        if (!reader.failed()) {
            // A level whose grid a board cannot show would hang or break the start of play.
            std::string fit = GridFitError(record.GridWidth, record.GridLength, ParseGridWordList(record.GridWords));
            if (!fit.empty()) reader.Fail("level " + std::to_string(record.LevelID) + ": " + fit);
        }
        // Asked again because the grid check may have failed the row since.
        if (!reader.failed()) result.levels.push_back(std::move(record));
    }
    return result;
}

}  // namespace

CatalogueRead<CareerLevelController> ReadCareerCatalogue(std::string_view text) {
    return ReadCatalogue<CareerLevelController>(text, {"ClassID"}, [](RowReader& reader, CareerLevelController& r) {
        r.ClassID = reader.Int("ClassID");
        r.BonusWord = reader.Text("BonusWord");
        r.ExtraWords = ToLower(reader.Text("ExtraWords"));
    });
}

CatalogueRead<DailyChallengLevelController> ReadDailyCatalogue(std::string_view text) {
    return ReadCatalogue<DailyChallengLevelController>(
        text, {}, [](RowReader& reader, DailyChallengLevelController& r) {
            r.ExtraWords = ToLower(reader.Text("ExtraWords"));
        });
}

CatalogueRead<OnlineLevelController> ReadOnlineCatalogue(std::string_view text) {
    return ReadCatalogue<OnlineLevelController>(text, {}, [](RowReader&, OnlineLevelController&) {});
}

}  // namespace quabon::crossword
