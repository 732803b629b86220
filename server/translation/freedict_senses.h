#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quabon::server {

// The senses of one FreeDict entry, in the entry's order, each the list of its translations: sense
// numbers, grammar tags (<masc>), fields ([zool.]), notes in brackets, pronunciations, examples,
// cross references and explanations of more than four words left out. Empty when the entry's
// headword is not the word (FreeDict also lists an abbreviation under the letters it stands for).
using Senses = std::vector<std::vector<std::string>>;
Senses EntrySenses(std::string_view entry, std::string_view word);

// The headword of an entry: its first line up to the pronunciation, tags or notes.
std::string EntryHeadword(std::string_view entry);

}  // namespace quabon::server
