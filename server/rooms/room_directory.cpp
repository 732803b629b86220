/*
 * Counts live connections per player under one mutex, so a player with two connections stays
 * online until both have closed.
 */
#include "server/rooms/room_directory.h"

namespace quabon::server {

bool LocalRoomDirectory::Count(const std::string& uid, int change) {
    std::lock_guard lock(mutex_);
    auto it = online_.try_emplace(uid, 0).first;
    it->second += change;
    // Going from 0 to 1 or from 1 to 0 is an edge; 1 to 2 is not.
    bool edge = change > 0 ? it->second == 1 : it->second <= 0;
    if (it->second <= 0) online_.erase(it);
    return edge;
}

void LocalRoomDirectory::Connected(const std::string& uid) { Count(uid, 1); }

void LocalRoomDirectory::Disconnected(const std::string& uid) { Count(uid, -1); }

std::set<std::string> LocalRoomDirectory::Online(const std::vector<std::string>& uids) {
    std::set<std::string> online;
    std::lock_guard lock(mutex_);
    for (const std::string& uid : uids)
        if (online_.contains(uid)) online.insert(uid);
    return online;
}

}  // namespace quabon::server
