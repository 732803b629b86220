#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/database/database_store.h"
#include "services/cloud/cloud_database.h"

namespace quabon::server {

// The order of the players' records by `PlayerCredit` and by `PlayerName`, kept in memory beside the
// tree so the leaderboard and the name search never read all of "users". Built from the tree at
// start and kept up by the tree's observer. Safe from any thread.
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
    };
    struct Entry {
        Key credit;
        Key name;
    };
    static Key KeyOf(const std::string& uid, const nlohmann::json* value);
    void Put(const std::string& uid, const nlohmann::json& record);  // caller holds the lock
    void Drop(const std::string& uid);                                // caller holds the lock
    void Rebuild();                                                   // caller holds the lock
    void Refresh(const std::string& uid);                             // caller holds the lock

    CloudTree& tree_;
    mutable std::mutex mutex_;
    std::map<std::string, Entry> entries_;
    std::set<Key> by_credit_;
    std::set<Key> by_name_;
};

}  // namespace quabon::server
