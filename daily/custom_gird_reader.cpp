/*
 * Turns a level generator's answer into a grid record and judges whether it can be played.
 * ReadCustomGird checks size, syntax and member types and stops at the first error;
 * CustomGirdPlayError then looks at the content of a record that was read.
 */
#include "daily/custom_gird_reader.h"

#include <nlohmann/json.hpp>

#include "platform/json/json_record.h"

namespace quabon {

namespace {

// A member read into `out` when present and of the right type; absent or null keeps the default.
template <typename T>
bool Member(const nlohmann::json& object, const char* key, T& out, std::string& error) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return true;
    if constexpr (std::is_same_v<T, int>) {
        // The comma expression fills in the error text first and then returns false.
        if (!it->is_number_integer()) return error = std::string("\"") + key + "\" is not an integer", false;
        const auto value = it->get<long long>();
        // The check is made on the wide value, so 3,000,000,000 is refused here instead of being
        // narrowed into an int.
        if (value < -1'000'000 || value > 1'000'000) return error = std::string("\"") + key + "\" is out of range", false;
        out = static_cast<int>(value);
    } else {
        if (!it->is_string()) return error = std::string("\"") + key + "\" is not a text", false;
        out = it->get<std::string>();
    }
    return true;
}

}  // namespace

platform::Result<CustomGird> ReadCustomGird(std::string_view body) {
    if (body.size() > kMaxCustomGirdBytes) return platform::Error{"the answer is larger than a grid can be"};
    auto parsed = platform::json::parse(body);
    if (!parsed) return parsed.error();
    const nlohmann::json& root = parsed.value();
    if (!root.is_object()) return platform::Error{"the answer is not a JSON object"};
    CustomGird grid;
    std::string error;
    // The chain stops at the first member that fails, so the error names that one.
    if (!Member(root, "levelCharacters", grid.levelCharacters, error) || !Member(root, "wordCount", grid.wordCount, error) ||
        !Member(root, "gridWidth", grid.gridWidth, error) || !Member(root, "gridHeight", grid.gridHeight, error))
        return platform::Error{error};
    // A missing or null list passes with no words; judging that is left to CustomGirdPlayError.
    if (auto words = root.find("gridWords"); words != root.end() && !words->is_null()) {
        if (!words->is_array()) return platform::Error{"\"gridWords\" is not a list"};
        for (const auto& entry : *words) {
            if (!entry.is_object()) return platform::Error{"an entry of \"gridWords\" is not an object"};
            crossword::GridWord word;
            if (!Member(entry, "str", word.str, error) || !Member(entry, "dir", word.dir, error) ||
                !Member(entry, "x", word.x, error) || !Member(entry, "y", word.y, error))
                return platform::Error{error};
            grid.gridWords.push_back(std::move(word));
        }
    }
    return grid;
}

// Returns the first objection found, such as "a wheel of 9 letters", and goes on to the words only
// when the wheel is acceptable.
std::string CustomGirdPlayError(const CustomGird& grid) {
    const auto& letters = grid.levelCharacters;
    if (letters.size() < 2 || letters.size() > 8) return "a wheel of " + std::to_string(letters.size()) + " letters";
    for (char c : letters)
        if (c < 'a' || c > 'z') return "a wheel letter outside a-z";
    auto words = crossword::FillWordsList(grid.gridWords);
    // Filtering comes before the empty test, so a list with nothing left after it is refused too.
    crossword::RemoveUnNeededElements(words);
    if (words.empty()) return "no word to find";
    return crossword::GridFitError(grid.gridWidth, grid.gridHeight, words);
}

}  // namespace quabon
