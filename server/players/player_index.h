#pragma once

#include <cstdint>
#include <array>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <shared_mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/database/database_store.h"
#include "services/cloud/cloud_database.h"

namespace quabon::server {

// The order of the players' records by `PlayerCredit` and by `PlayerName`, kept in memory beside the
// tree so the leaderboard and the name search never read all of "users". Built from the tree at
// start and kept up by the tree's observer: each change reads the two fields of its record once.
// A record's entry is locked with its stripe; the two orders only when a record's place moves.
// Safe from any thread.
class PlayerIndex {
public:
    explicit PlayerIndex(CloudTree& tree);

    // Whether the query can be answered from the index (ordered by one of the two fields).
    static bool Serves(const services::ChildQuery& query);
    // The user ids the query picks, in its order (the order apply_child_query gives).
    std::vector<std::string> Pick(const services::ChildQuery& query) const;

    void Changed(const std::vector<services::DatabasePath>& paths);

private:
    // One record's place in one order: records without the field first, then numbers, then
    // strings, equal values by user id.
    struct Key {
        int rank = 0;  // 0 missing, 3 number, 4 string
        double number = 0;
        std::string text;
        std::string uid;
        bool operator<(const Key& other) const;
        bool operator==(const Key& other) const { return !(*this < other) && !(other < *this); }
    };
    struct Entry {
        Key credit;
        Key name;
        bool present = false;    // no record: kept so an older read cannot bring it back
        std::uint64_t read_at = 0;  // the tree's version before the read that made it
    };
    struct Stripe {
        std::mutex mutex;
        std::map<std::string, Entry> entries;
    };
    static constexpr std::size_t kStripes = 64;

    static Key KeyOf(const std::string& uid, const nlohmann::json* value);
    static Entry EntryOf(const std::string& uid, const std::optional<nlohmann::json>& fields, std::uint64_t read_at);
    Stripe& StripeOf(const std::string& uid);
    void Rebuild();
    void Refresh(const std::string& uid);

    CloudTree& tree_;
    std::array<Stripe, kStripes> stripes_;
    std::mutex rebuild_mutex_;
    std::uint64_t rebuilt_at_ = 0;  // under every stripe's lock
    mutable std::shared_mutex order_mutex_;
    std::set<Key> by_credit_;
    std::set<Key> by_name_;
};

}  // namespace quabon::server
