/*
 * Keeps the players sorted by two fields of their records, so ordered queries are answered from
 * memory. Rebuild fills both sorted sets from the tree, Changed turns changed paths into user ids
 * for Refresh, and Pick walks one of the sets. Each user's entry holds the keys standing in the
 * sets, which is how Refresh finds the old ones to remove. Where several locks are needed, stripes
 * come first and order_mutex_ last; another order could deadlock.
 */
#include "server/players/player_index.h"

#include <algorithm>
#include <stdexcept>

#include "server/core/request_log.h"

namespace quabon::server {
namespace {

constexpr const char* kCredit = "PlayerCredit";
constexpr const char* kName = "PlayerName";

}  // namespace

// The number counts only between numbers and the text only between strings. The uid comes last, so
// two players with a credit of 50 remain two separate keys in the set.
bool PlayerIndex::Key::operator<(const Key& other) const {
    if (rank != other.rank) return rank < other.rank;
    if (rank == 3 && number != other.number) return number < other.number;
    if (rank == 4 && text != other.text) return text < other.text;
    return uid < other.uid;
}

// A value that is neither number nor string keeps rank 0 and sorts with the missing ones.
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

PlayerIndex::Entry PlayerIndex::EntryOf(const std::string& uid, const std::optional<nlohmann::json>& fields,
                                        std::uint64_t read_at) {
    auto member = [&](const char* name) -> const nlohmann::json* {
        if (!fields || !fields->is_object()) return nullptr;
        auto it = fields->find(name);
        return it == fields->end() ? nullptr : &*it;
    };
    // `present` tells whether there is a record, not whether it has the fields: a record with
    // neither still takes a place in both orders.
    return Entry{KeyOf(uid, member(kCredit)), KeyOf(uid, member(kName)), fields.has_value(), read_at};
}

PlayerIndex::PlayerIndex(CloudTree& tree) : tree_(tree) { Rebuild(); }

PlayerIndex::Stripe& PlayerIndex::StripeOf(const std::string& uid) { return stripes_[std::hash<std::string>{}(uid) % kStripes]; }

void PlayerIndex::Rebuild() {
    std::lock_guard rebuilding(rebuild_mutex_);
    // Taken before the pass, so the stamp never claims a newer state than the one read.
    std::uint64_t at = tree_.version();
    auto users = services::DatabasePath::parse("users");
    // One pass over the leaves: every record counts, with or without the two fields.
    std::map<std::string, nlohmann::json> fields;
    auto status = tree_.ForEachLeaf(*users, [&](std::string_view path, std::string_view value) {
        // "users/ann/PlayerName" leaves "ann/PlayerName", which splits into the uid "ann" and the
        // member "PlayerName".
        std::string_view rest = path.substr(6);  // after "users/"
        std::size_t slash = rest.find('/');
        std::string uid(rest.substr(0, slash));
        nlohmann::json& record = fields[uid];
        if (!record.is_object()) record = nlohmann::json::object();
        if (slash == std::string_view::npos) return;
        std::string_view member = rest.substr(slash + 1);
        // Text that does not parse gives a discarded value instead of an exception, and KeyOf then
        // ranks it as missing.
        if (member == kCredit || member == kName) record[std::string(member)] = nlohmann::json::parse(value, nullptr, false);
    });
    if (!status) throw std::runtime_error("the players' index could not be built: " + status.error().message);
    // Nothing is cleared until the pass has succeeded, so a failed rebuild leaves the old index
    // whole. With all the locks held, no reader sees it half filled.
    std::vector<std::unique_lock<std::mutex>> locks;
    for (Stripe& stripe : stripes_) locks.emplace_back(stripe.mutex);
    std::unique_lock order(order_mutex_);
    for (Stripe& stripe : stripes_) stripe.entries.clear();
    by_credit_.clear();
    by_name_.clear();
    rebuilt_at_ = at;
    for (const auto& [uid, record] : fields) {
        Entry entry = EntryOf(uid, record, at);
        by_credit_.insert(entry.credit);
        by_name_.insert(entry.name);
        StripeOf(uid).entries.emplace(uid, std::move(entry));
    }
}

void PlayerIndex::Refresh(const std::string& uid) {
    auto path = services::DatabasePath::parse("users/" + uid);
    if (!path) return;
    // Read after the change committed: of two reads of a record, the one that began later is kept.
    std::uint64_t at = tree_.version();
    auto fields = tree_.ReadLeaves(*path, {kCredit, kName});
    // The entry stays as it was until a later change of the record or a rebuild.
    if (!fields) {
        LogError("the players' index missed a change of " + uid + ": " + fields.error().message);
        return;
    }
    Stripe& stripe = StripeOf(uid);
    std::lock_guard lock(stripe.mutex);
    auto it = stripe.entries.find(uid);
    // With an entry read at version 12, a read begun at 11 is dropped, while an equal version goes
    // through. A user without an entry is measured against the last rebuild.
    if (at < (it == stripe.entries.end() ? rebuilt_at_ : it->second.read_at)) return;
    Entry next = EntryOf(uid, *fields, at);
    bool was = it != stripe.entries.end() && it->second.present;
    // A change that moves neither key, such as one to another field, skips the exclusive lock and
    // so does not hold up Pick.
    if (was != next.present || (was && !(it->second.credit == next.credit && it->second.name == next.name))) {
        std::unique_lock order(order_mutex_);
        if (was) {
            by_credit_.erase(it->second.credit);
            by_name_.erase(it->second.name);
        }
        if (next.present) {
            by_credit_.insert(next.credit);
            by_name_.insert(next.name);
        }
    }
    // Stored even when nothing moved or the record is gone, so that read_at advances and older
    // reads are still refused.
    stripe.entries.insert_or_assign(uid, std::move(next));
}

void PlayerIndex::Changed(const std::vector<services::DatabasePath>& paths) {
    std::vector<std::string> uids;
    for (const auto& path : paths) {
        auto segments = path.segments();
        if (segments.empty() || segments[0] != "users") continue;
        // A change of "users" itself can touch every record; the rebuild covers the remaining
        // paths too.
        if (segments.size() == 1) return Rebuild();
        std::string uid(segments[1]);
        // Several changed fields of one record lead to a single refresh.
        if (std::find(uids.begin(), uids.end(), uid) == uids.end()) uids.push_back(std::move(uid));
    }
    for (const auto& uid : uids) Refresh(uid);
}

bool PlayerIndex::Serves(const services::ChildQuery& query) {
    return query.order_by_child == kCredit || query.order_by_child == kName;
}

std::vector<std::string> PlayerIndex::Pick(const services::ChildQuery& query) const {
    std::shared_lock lock(order_mutex_);
    // Any field other than the credit is taken as the name, so callers must ask Serves first.
    const std::set<Key>& order = query.order_by_child == kCredit ? by_credit_ : by_name_;
    auto first = order.begin();
    if (query.start_at) {
        // The empty uid sorts before all others, so a start at 100 includes every player with
        // exactly 100.
        Key start = KeyOf("", query.start_at->is_null() ? nullptr : &*query.start_at);
        if (query.start_at->is_boolean()) start.rank = 1;  // booleans sort between missing and numbers
        first = order.lower_bound(start);
    }
    std::vector<std::string> picked;
    auto wanted = [&] { return query.limit == 0 || picked.size() < query.limit; };
    // With credits 10, 20, 30 and 40 and a limit of 2, the walk takes 40 and 30, and the reversal
    // returns them as 30, 40.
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
