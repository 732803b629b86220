#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace services {

// The texts friends and invitations travel in, shared by the server that writes them into other
// players' records and the game that reads them.
//
// Semicolon id list: ids each followed by ";" ("A;B;"); readers drop empty pieces and repeats.
std::vector<std::string> IdsOf(std::string_view list);
bool ListHolds(std::string_view list, std::string_view id);
std::string WithId(std::string_view list, std::string_view id);
std::string WithoutId(std::string_view list, std::string_view id);

// Invitation entry: "<sender id>-<sender name>-<level type>;". The name is stored as the player
// typed it, so "-" and ";" in it become look-alikes (U+2010, U+037E) that split nothing.
inline constexpr std::string_view kNameHyphen = "\xE2\x80\x90";
inline constexpr std::string_view kNameSemicolon = "\xCD\xBE";
std::string EntryName(std::string_view name);
std::string InvitationEntry(std::string_view sender_id, std::string_view sender_name, std::string_view level_type);
bool IsLevelType(std::string_view level_type);  // "blue" or "purple"

}  // namespace services
