/*
 * Ties push tokens to users, in a PostgreSQL table when db_ is set and otherwise in two maps under
 * mutex_. In memory the maps mirror each other: a token in users_ is also in its owner's queue in
 * tokens_, so Keep and Forget change both under one lock. Register hands out a token, UserOf turns
 * it back into a user, and Relay passes that user's message on through the database.
 */
#include "server/push/push_store.h"

#include "server/auth/auth_store.h"

namespace quabon::server {

bool WellFormedPushToken(const std::string& token) {
    if (token.size() != 64) return false;
    for (char c : token)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

PushStore::PushStore(std::unique_ptr<StoreDb> db, std::function<std::string(std::string_view)> news)
    : db_(std::move(db)), news_(std::move(news)) {
    // seq grows with each insert and so orders a user's tokens by age, which the trimming in
    // Register relies on.
    db_->Exec("CREATE TABLE IF NOT EXISTS push_tokens(token TEXT PRIMARY KEY, uid TEXT NOT NULL, seq BIGSERIAL NOT NULL);"
              "CREATE INDEX IF NOT EXISTS push_tokens_by_uid ON push_tokens(uid, seq);");
}

bool PushStore::Relay(const std::string& uid, const std::string& message) {
    if (!db_) return true;
    // The extra 1 is the space between uid and message: a uid of 28 bytes leaves room for a
    // message of 6971.
    if (uid.size() + message.size() + 1 > kMaxRelayed) return false;
    db_->Run("SELECT pg_notify($1, $2)", {std::string(kChannel), news_(uid + " " + message)});
    return true;
}

std::string PushStore::Register(const std::string& uid, const std::string& presented) {
    if (db_) {
        return db_->Transaction([&](StoreTransaction& transaction) {
            std::string token = presented;
            if (WellFormedPushToken(presented)) {
                SqlRows owner = transaction.Run("SELECT uid FROM push_tokens WHERE token = $1", {presented});
                // The row stays as it is, so registering again does not make a token younger.
                if (!owner.empty() && owner.text(0, 0) == uid) return presented;
                // Another user's token stays with its owner, and the caller gets a fresh one.
                if (!owner.empty()) token = RandomSecret();
            } else {
                token = RandomSecret();
            }
            // Inserted before the trimming, so the new token has the user's highest seq and
            // survives it; a 17th token pushes out the one with the lowest.
            transaction.Run("INSERT INTO push_tokens(token, uid) VALUES ($1, $2)", {token, uid});
            // The user's oldest tokens beyond its share go.
            transaction.Run("DELETE FROM push_tokens WHERE uid = $1 AND token NOT IN"
                            " (SELECT token FROM push_tokens WHERE uid = $1 ORDER BY seq DESC LIMIT $2)",
                            {uid, static_cast<std::int64_t>(kMaxTokensPerUser)});
            return token;
        });
    }
    std::lock_guard lock(mutex_);
    if (WellFormedPushToken(presented)) {
        auto it = users_.find(presented);
        if (it != users_.end() && it->second == uid) return presented;
        // A well-formed token nobody holds is adopted, so a device keeps its token after a restart
        // has emptied the maps.
        if (it == users_.end()) return Keep(uid, presented);
    }
    return Keep(uid, RandomSecret());
}

std::string PushStore::Keep(const std::string& uid, std::string token) {
    users_[token] = uid;
    auto& kept = tokens_[uid];
    kept.push_back(token);
    // Each call adds one token, so dropping one is enough to return to the limit.
    if (kept.size() > kMaxTokensPerUser) {
        users_.erase(kept.front());
        kept.pop_front();
    }
    return token;
}

std::optional<std::string> PushStore::UserOf(const std::string& token) const {
    if (db_) {
        SqlRows owner = db_->Run("SELECT uid FROM push_tokens WHERE token = $1", {token});
        if (owner.empty()) return std::nullopt;
        return owner.text(0, 0);
    }
    std::lock_guard lock(mutex_);
    auto it = users_.find(token);
    if (it == users_.end()) return std::nullopt;
    return it->second;
}

void PushStore::Forget(const std::string& uid) {
    if (db_) {
        db_->Run("DELETE FROM push_tokens WHERE uid = $1", {uid});
        return;
    }
    std::lock_guard lock(mutex_);
    auto kept = tokens_.find(uid);
    if (kept == tokens_.end()) return;
    // The queue is the list of what to erase from users_, so it has to go last.
    for (const auto& token : kept->second) users_.erase(token);
    tokens_.erase(kept);
}

}  // namespace quabon::server
