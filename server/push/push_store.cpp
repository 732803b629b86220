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
        if (it != users_.end() && it->second == uid) return presented;
        if (it == users_.end()) return Keep(uid, presented);
    }
    return Keep(uid, RandomSecret());
}

std::string PushStore::Keep(const std::string& uid, std::string token) {
    users_[token] = uid;
    auto& kept = tokens_[uid];
    kept.push_back(token);
    if (kept.size() > kMaxTokensPerUser) {
        users_.erase(kept.front());
        kept.pop_front();
    }
    return token;
}

std::optional<std::string> PushStore::UserOf(const std::string& token) const {
    std::lock_guard lock(mutex_);
    auto it = users_.find(token);
    if (it == users_.end()) return std::nullopt;
    return it->second;
}

void PushStore::Forget(const std::string& uid) {
    std::lock_guard lock(mutex_);
    auto kept = tokens_.find(uid);
    if (kept == tokens_.end()) return;
    for (const auto& token : kept->second) users_.erase(token);
    tokens_.erase(kept);
}

}  // namespace quabon::server
