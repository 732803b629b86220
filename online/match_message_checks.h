#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/files/file_io.h"

// What a device checks of a match message before it acts on it: the other device is not trusted.
namespace quabon::match {

inline constexpr int kBackgrounds = 9;  // match backgrounds 0..8
inline constexpr int kEmojis = 6;       // emoji 1..6
inline constexpr std::size_t kMaxWheelLetters = 8;
inline constexpr std::size_t kMaxGridWordsText = 4096;

// The (row, cell) a cell code "row,cell" names, both from 0, when it names a cell of a grid of
// `rows` x `columns`; nothing for any other text.
std::optional<std::pair<int, int>> ReadCellCode(std::string_view code, int rows, int columns);

inline bool IsBackgroundNumber(int bg) { return bg >= 0 && bg < kBackgrounds; }
inline bool IsEmojiNumber(int index) { return index >= 1 && index <= kEmojis; }

// Why a level cannot be played as received (rows, columns, wheel letters, grid word list): every
// entry must parse, be spelled in lower-case letters and lie inside the grid. Empty when it can.
std::string MatchLevelError(int length, int width, std::string_view chars, std::string_view words);

}  // namespace quabon::match

namespace quabon {

// The room's checks of a received message: each answers why the value is refused, empty when it
// may be used.
std::string OpponentNameProblem(const std::string& name);
std::string PictureProblem(const platform::Bytes& picture);
std::string LevelProblem(int length, int width, const std::string& chars, const std::string& words);
std::string BackgroundProblem(int bg);
std::string EmojiProblem(int index);
std::string ResultProblem(const std::string& result);
std::string CountProblem(int count);
// A cell code "row,cell" (from 0) inside a grid of `length` rows and `width` columns.
std::string CellCodeProblem(const std::string& code, int length, int width);

}  // namespace quabon
