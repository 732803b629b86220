#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace quabon::server {

// Push registration tokens and the users they belong to, in memory: a device registers its token
// again on every start, and messages only travel over a live connection anyway.
class PushStore {
public:
    // Keeps the presented token for the user when it is well formed and nobody else's, else makes a
    // new one; the token the device is to use.
    std::string Register(const std::string& uid, const std::string& presented);
    std::optional<std::string> UserOf(const std::string& token) const;
    void Forget(const std::string& uid);

private:
    mutable std::mutex mutex_;
    std::map<std::string, std::string> users_;  // token -> uid
};

// A token as the server makes them: 64 lower-case hex digits.
bool WellFormedPushToken(const std::string& token);

}  // namespace quabon::server
