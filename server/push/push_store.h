#pragma once

#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace quabon::server {

// Push registration tokens and the users they belong to, in memory: a device registers its token
// again on every start, and messages only travel over a live connection anyway.
class PushStore {
public:
    // A user's devices are few: past this many tokens its oldest goes, so a client that registers
    // again and again cannot grow the store without bound.
    static constexpr std::size_t kMaxTokensPerUser = 16;

    // Keeps the presented token for the user when it is well formed and nobody else's, else makes a
    // new one; the token the device is to use.
    std::string Register(const std::string& uid, const std::string& presented);
    std::optional<std::string> UserOf(const std::string& token) const;
    void Forget(const std::string& uid);

private:
    std::string Keep(const std::string& uid, std::string token);  // the lock held

    mutable std::mutex mutex_;
    std::map<std::string, std::string> users_;               // token -> uid
    std::map<std::string, std::deque<std::string>> tokens_;  // uid -> its tokens, oldest first
};

// A token as the server makes them: 64 lower-case hex digits.
bool WellFormedPushToken(const std::string& token);

}  // namespace quabon::server
