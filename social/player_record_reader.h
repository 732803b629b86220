#pragma once

#include <optional>

#include <nlohmann/json.hpp>

#include "social/player_data.h"

namespace quabon {

// Reads a stored player record into a PlayerData. Each of the 30 members is taken from the key of the
// same name by its text: strings as they are, ints as decimal 32-bit integers, bools as true or false
// in any letter case, each int within its RangeOf. A missing key or a text that does not parse (a
// number out of range included) gives nothing, so a damaged record never reaches the profile half-read.
std::optional<PlayerData> ReadPlayerRecord(const nlohmann::json& node);

}  // namespace quabon
