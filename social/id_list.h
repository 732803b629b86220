#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace quabon {

// The distinct non-empty ids of a semicolon id list ("a;b;;a;"), the first of equal ids kept, in
// list order.
inline std::vector<std::string> DistinctIds(std::string_view list) {
    std::vector<std::string> ids;
    std::size_t start = 0;
    while (start <= list.size()) {
        std::size_t end = std::min(list.find(';', start), list.size());
        std::string id(list.substr(start, end - start));
        if (!id.empty() && std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(std::move(id));
        start = end + 1;
    }
    return ids;
}

inline bool HasId(const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Each id followed by ";".
inline std::string JoinIds(const std::vector<std::string>& ids) {
    std::string list;
    for (const auto& id : ids) list += id + ";";
    return list;
}

}  // namespace quabon
