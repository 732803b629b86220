#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "server/store_db/store_db.h"

namespace quabon::server {

// Push registration tokens and the users they belong to, in memory: a device registers its token
// again on every start, and messages only travel over a live connection anyway. Beside PostgreSQL
// (several processes), in its push_tokens table instead, so a token registered through one process
// is known to all, and a message is relayed (Relay) to the processes the user's connections are on.
class PushStore {
public:
    static constexpr const char* kChannel = "quabon_push";

    PushStore() = default;
    // `news` marks a payload raised on kChannel as this process's (see pg::Bus).
    PushStore(std::unique_ptr<StoreDb> db, std::function<std::string(std::string_view)> news);

    // A user's devices are few: past this many tokens its oldest goes, so a client that registers
    // again and again cannot grow the store without bound.
    static constexpr std::size_t kMaxTokensPerUser = 16;

    // Keeps the presented token for the user when it is well formed and nobody else's, else makes a
    // new one; the token the device is to use.
    std::string Register(const std::string& uid, const std::string& presented);
    std::optional<std::string> UserOf(const std::string& token) const;
    void Forget(const std::string& uid);
    // Raises the message for the user's connections on the other processes; false when it is too
    // long to travel (PostgreSQL's notifications carry under 8000 bytes). Without a database,
    // there are no others.
    bool Relay(const std::string& uid, const std::string& message);
    static constexpr std::size_t kMaxRelayed = 7000;

private:
    std::unique_ptr<StoreDb> db_;
    std::function<std::string(std::string_view)> news_;

    std::string Keep(const std::string& uid, std::string token);  // the lock held

    mutable std::mutex mutex_;
    std::map<std::string, std::string> users_;               // token -> uid
    std::map<std::string, std::deque<std::string>> tokens_;  // uid -> its tokens, oldest first
};

// A token as the server makes them: 64 lower-case hex digits.
bool WellFormedPushToken(const std::string& token);

}  // namespace quabon::server
