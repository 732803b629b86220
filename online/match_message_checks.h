#pragma once

#include <string>

#include "platform/files/file_io.h"

namespace quabon {

// What a device checks in a match message before it uses it, since a peer may send anything. Each
// answers why the value is refused, empty when it may be used.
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
