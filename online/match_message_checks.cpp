#include "online/match_message_checks.h"

#include "app/game_manager_script.h"
#include "crossword/grid_word_list.h"
#include "platform/image/image.h"
#include "social/firebase_script.h"

namespace quabon {

namespace {
constexpr std::size_t kMaxNameBytes = 64;
constexpr std::size_t kMaxWheelLetters = 16;
}  // namespace

std::string OpponentNameProblem(const std::string& name) {
    return name.size() > kMaxNameBytes ? "a player's name is at most 64 bytes" : "";
}

// No picture is fine (the player has none loaded yet); any other must decode within the limits.
std::string PictureProblem(const platform::Bytes& picture) {
    if (picture.empty()) return {};
    if (picture.size() > FirebaseScript::MaxPictureBytes) return "the picture is larger than 1 MiB";
    auto decoded = platform::decode_image(picture);
    return decoded ? "" : "the picture does not decode: " + decoded.error().message;
}

std::string LevelProblem(int length, int width, const std::string& chars, const std::string& words) {
    auto letters = crossword::WheelLetters(chars);
    if (letters.empty() || letters.size() > kMaxWheelLetters) return "the wheel has no letters or too many";
    auto pieces = crossword::SplitPieces(words, '-');
    auto placed = crossword::ParseGridWordList(words);
    if (placed.empty() || placed.size() != pieces.size()) return "the grid word list does not parse";
    for (const auto& word : placed)
        if (word.word.empty()) return "the grid word list holds an empty word";
    if (std::string fit = crossword::GridFitError(width, length, placed); !fit.empty()) return fit;
    return {};
}

std::string BackgroundProblem(int bg) {
    return bg >= 0 && bg < GameManagerScript::OnlineBackgroundCount ? "" : "a background is 0 to 8";
}

std::string EmojiProblem(int index) { return index >= 1 && index <= 6 ? "" : "an emoji is 1 to 6"; }

std::string ResultProblem(const std::string& result) {
    return result == "Win" || result == "Defeat" || result == "Draw" ? "" : "a result is \"Win\", \"Defeat\" or \"Draw\"";
}

std::string CountProblem(int count) { return count >= 0 ? "" : "a count is not negative"; }

std::string CellCodeProblem(const std::string& code, int length, int width) {
    auto pieces = crossword::SplitPieces(code, ',');
    if (pieces.size() != 2) return "a cell code is a row and a cell";
    auto row = crossword::ParseLevelInt(pieces[0]);
    auto cell = crossword::ParseLevelInt(pieces[1]);
    if (!row || !cell) return "a cell code holds two numbers";
    if (*row < 0 || *row >= length || *cell < 0 || *cell >= width) return "the cell is outside the grid";
    return {};
}

}  // namespace quabon
