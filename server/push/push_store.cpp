#include "server/push/push_store.h"

#include "server/auth/auth_store.h"

namespace quabon::server {

bool WellFormedPushToken(const std::string& token) {
    if (token.size() != 64) return false;
    for (char c : token)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::string PushStore::Register(const std::string& uid, const std::string& presented) {
    std::lock_guard lock(mutex_);
    if (WellFormedPushToken(presented)) {
        auto it = users_.find(presented);
        if (it == users_.end() || it->second == uid) {
            users_[presented] = uid;
            return presented;
        }
    }
    std::string made = RandomSecret();
    users_[made] = uid;
    return made;
}

std::optional<std::string> PushStore::UserOf(const std::string& token) const {
    std::lock_guard lock(mutex_);
    auto it = users_.find(token);
    if (it == users_.end()) return std::nullopt;
    return it->second;
}

void PushStore::Forget(const std::string& uid) {
    std::lock_guard lock(mutex_);
    for (auto it = users_.begin(); it != users_.end();) it = it->second == uid ? users_.erase(it) : std::next(it);
}

}  // namespace quabon::server
