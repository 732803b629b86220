/*
 * Reads and builds the text lists that hold friend ids and invitations, where ";" ends each entry.
 * IdsOf does the parsing for ListHolds and WithoutId, while WithId and InvitationEntry only write
 * text.
 */
#include "services/cloud/friend_lists.h"

#include <algorithm>

namespace services {

// Skips empty entries and repeats, keeping first-seen order: "a;b;;a" gives a, b.
std::vector<std::string> IdsOf(std::string_view list) {
    std::vector<std::string> ids;
    std::size_t start = 0;
    while (start < list.size()) {
        std::size_t end = list.find(';', start);
        // A last id without its ";" still counts.
        if (end == std::string_view::npos) end = list.size();
        std::string id(list.substr(start, end - start));
        if (!id.empty() && std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(std::move(id));
        start = end + 1;
    }
    return ids;
}

bool ListHolds(std::string_view list, std::string_view id) {
    auto ids = IdsOf(list);
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Does not look for the id first, so a repeat is added again. The list must be empty or end in
// ";", or the last id and the new one run together.
std::string WithId(std::string_view list, std::string_view id) {
    std::string out(list);
    out += id;
    out += ';';
    return out;
}

// Rebuilding from IdsOf also drops repeats: "a;b;a" without b becomes "a;".
std::string WithoutId(std::string_view list, std::string_view id) {
    std::string out;
    for (const auto& kept : IdsOf(list))
        if (kept != id) out += kept + ";";
    return out;
}

// "-" separates an entry's fields and ";" ends it, so both are replaced within a name.
std::string EntryName(std::string_view name) {
    std::string out;
    for (char c : name) {
        if (c == '-') out += kNameHyphen;
        else if (c == ';') out += kNameSemicolon;
        else out += c;
    }
    return out;
}

// "u1", "Fox" and "blue" give "u1-Fox-blue;".
std::string InvitationEntry(std::string_view sender_id, std::string_view sender_name, std::string_view level_type) {
    return std::string(sender_id) + "-" + EntryName(sender_name) + "-" + std::string(level_type) + ";";
}

bool IsLevelType(std::string_view level_type) { return level_type == "blue" || level_type == "purple"; }

}  // namespace services
