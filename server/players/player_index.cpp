#include "server/players/player_index.h"

#include <algorithm>
#include <stdexcept>

#include "server/core/request_log.h"

namespace quabon::server {
namespace {

constexpr const char* kCredit = "PlayerCredit";
constexpr const char* kName = "PlayerName";

}  // namespace

bool PlayerIndex::Key::operator<(const Key& other) const {
    if (rank != other.rank) return rank < other.rank;
    if (rank == 3 && number != other.number) return number < other.number;
    if (rank == 4 && text != other.text) return text < other.text;
    return uid < other.uid;
}

PlayerIndex::Key PlayerIndex::KeyOf(const std::string& uid, const nlohmann::json* value) {
    Key key;
    key.uid = uid;
    if (!value) return key;
    if (value->is_number()) {
        key.rank = 3;
        key.number = value->get<double>();
    } else if (value->is_string()) {
        key.rank = 4;
        key.text = value->get<std::string>();
    }
    return key;
}

PlayerIndex::PlayerIndex(CloudTree& tree) : tree_(tree) {
    std::lock_guard lock(mutex_);
    Rebuild();
}

void PlayerIndex::Rebuild() {
    entries_.clear();
    by_credit_.clear();
    by_name_.clear();
    auto users = services::DatabasePath::parse("users");
    // One pass over the leaves: every record counts, with or without the two fields.
    std::map<std::string, nlohmann::json> fields;
    auto status = tree_.ForEachLeaf(*users, [&](std::string_view path, std::string_view value) {
        std::string_view rest = path.substr(6);  // after "users/"
        std::size_t slash = rest.find('/');
        std::string uid(rest.substr(0, slash));
        nlohmann::json& record = fields[uid];
        if (!record.is_object()) record = nlohmann::json::object();
        if (slash == std::string_view::npos) return;
        std::string_view member = rest.substr(slash + 1);
        if (member == kCredit || member == kName) record[std::string(member)] = nlohmann::json::parse(value, nullptr, false);
    });
    if (!status) throw std::runtime_error("the players' index could not be built: " + status.error().message);
    for (const auto& [uid, record] : fields) Put(uid, record);
}

void PlayerIndex::Put(const std::string& uid, const nlohmann::json& record) {
    Drop(uid);
    auto member = [&](const char* name) -> const nlohmann::json* {
        if (!record.is_object()) return nullptr;
        auto it = record.find(name);
        return it == record.end() ? nullptr : &*it;
    };
    Entry entry{KeyOf(uid, member(kCredit)), KeyOf(uid, member(kName))};
    by_credit_.insert(entry.credit);
    by_name_.insert(entry.name);
    entries_.emplace(uid, std::move(entry));
}

void PlayerIndex::Drop(const std::string& uid) {
    auto it = entries_.find(uid);
    if (it == entries_.end()) return;
    by_credit_.erase(it->second.credit);
    by_name_.erase(it->second.name);
    entries_.erase(it);
}

void PlayerIndex::Refresh(const std::string& uid) {
    auto path = services::DatabasePath::parse("users/" + uid);
    if (!path) return;
    auto record = tree_.Read(*path);
    if (!record) {
        LogError("the players' index missed a change of " + uid + ": " + record.error().message);
        return;
    }
    if (record->is_null()) Drop(uid);
    else Put(uid, *record);
}

void PlayerIndex::Changed(const std::vector<services::DatabasePath>& paths) {
    // The re-read happens under the index's lock, so a later change is never overwritten by an
    // earlier one's older read.
    std::lock_guard lock(mutex_);
    for (const auto& path : paths) {
        auto segments = path.segments();
        if (segments.empty() || segments[0] != "users") continue;
        if (segments.size() == 1) {
            Rebuild();
            return;
        }
        Refresh(std::string(segments[1]));
    }
}

bool PlayerIndex::Serves(const services::ChildQuery& query) {
    return query.order_by_child == kCredit || query.order_by_child == kName;
}

std::vector<std::string> PlayerIndex::Pick(const services::ChildQuery& query) const {
    std::lock_guard lock(mutex_);
    const std::set<Key>& order = query.order_by_child == kCredit ? by_credit_ : by_name_;
    auto first = order.begin();
    if (query.start_at) {
        Key start = KeyOf("", query.start_at->is_null() ? nullptr : &*query.start_at);
        if (query.start_at->is_boolean()) start.rank = 1;  // booleans sort between missing and numbers
        first = order.lower_bound(start);
    }
    std::vector<std::string> picked;
    auto wanted = [&] { return query.limit == 0 || picked.size() < query.limit; };
    if (query.limit_to_last) {
        // Walk back from the end, never past the start; then put the picks in query order.
        for (auto it = order.end(); it != first && wanted();) picked.push_back((--it)->uid);
        std::reverse(picked.begin(), picked.end());
    } else {
        for (auto it = first; it != order.end() && wanted(); ++it) picked.push_back(it->uid);
    }
    return picked;
}

}  // namespace quabon::server
