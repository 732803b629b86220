#include "server/auth/auth_store.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include "server/auth/sqlite_db.h"
#include "server/core/secrets.h"

namespace quabon::server {

std::string LowerHex(std::string_view bytes) {
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += hex[c >> 4];
        out += hex[c & 15];
    }
    return out;
}

std::string RandomSecret(std::size_t bytes) {
    std::string raw(bytes, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(raw.data()), static_cast<int>(bytes)) != 1)
        throw std::runtime_error("no random bytes");
    return LowerHex(raw);
}

std::string RandomUserId() {
    static constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::string id;
    while (id.size() < 28) {
        unsigned char c = 0;
        if (RAND_bytes(&c, 1) != 1) throw std::runtime_error("no random bytes");
        if (c < 248) id += alphabet[c % alphabet.size()];  // 248 = 4 * 62: no bias
    }
    return id;
}

std::string Sha256Hex(std::string_view text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr);
    return LowerHex(std::string_view(reinterpret_cast<const char*>(digest), length));
}

AuthStore::AuthStore(const std::filesystem::path& file) {
    db_ = SqlOpen(file.string());
    SqlExec(db_,
            "CREATE TABLE IF NOT EXISTS accounts(uid TEXT PRIMARY KEY, anonymous INTEGER NOT NULL) WITHOUT ROWID;"
            "CREATE TABLE IF NOT EXISTS tokens(uid TEXT NOT NULL, secret_hash TEXT NOT NULL, PRIMARY KEY(uid, secret_hash)) WITHOUT ROWID;"
            "CREATE TABLE IF NOT EXISTS links(provider TEXT NOT NULL, social_id TEXT NOT NULL, uid TEXT NOT NULL,"
            " PRIMARY KEY(provider, social_id)) WITHOUT ROWID;"
            "CREATE INDEX IF NOT EXISTS links_by_uid ON links(uid);"
            "CREATE TABLE IF NOT EXISTS connect_rewards(provider TEXT NOT NULL, social_id TEXT NOT NULL,"
            " PRIMARY KEY(provider, social_id)) WITHOUT ROWID;");
}

AuthStore::~AuthStore() { sqlite3_close(db_); }

std::string AuthStore::IssueToken(const std::string& uid) {
    std::string secret = RandomSecret();
    Sql(db_, "INSERT INTO tokens(uid, secret_hash) VALUES (?1, ?2)").Bind(1, uid).Bind(2, Sha256Hex(secret)).Step();
    return uid + "." + secret;
}

CloudSession AuthStore::CreateAnonymous() {
    std::lock_guard lock(mutex_);
    SqlTransaction transaction(db_);
    std::string uid = RandomUserId();
    Sql(db_, "INSERT INTO accounts(uid, anonymous) VALUES (?1, 1)").Bind(1, uid).Step();
    CloudSession session{uid, IssueToken(uid), true};
    transaction.Commit();
    return session;
}

std::optional<std::string> AuthStore::Authenticate(std::string_view token) const {
    std::size_t dot = token.find('.');
    if (dot == std::string_view::npos || dot == 0 || dot > 128 || token.size() - dot - 1 != 64) return std::nullopt;
    std::string uid(token.substr(0, dot));
    std::string presented = Sha256Hex(token.substr(dot + 1));
    std::lock_guard lock(mutex_);
    Sql select(db_, "SELECT secret_hash FROM tokens WHERE uid = ?1");
    select.Bind(1, uid);
    bool match = false;
    while (select.Step()) match |= SecretEquals(presented, select.Text(0));
    if (!match) return std::nullopt;
    return uid;
}

AuthStore::LinkAnswer AuthStore::Link(const std::string& uid, const std::string& provider, const std::string& social_id) {
    std::lock_guard lock(mutex_);
    SqlTransaction transaction(db_);
    Sql account(db_, "SELECT 1 FROM accounts WHERE uid = ?1");
    if (!account.Bind(1, uid).Step()) return LinkAnswer::NoAccount;
    Sql owner(db_, "SELECT uid FROM links WHERE provider = ?1 AND social_id = ?2");
    owner.Bind(1, provider).Bind(2, social_id);
    if (owner.Step()) {
        if (owner.Text(0) != uid) return LinkAnswer::InUse;
        return LinkAnswer::Linked;
    }
    Sql(db_, "INSERT INTO links(provider, social_id, uid) VALUES (?1, ?2, ?3)").Bind(1, provider).Bind(2, social_id).Bind(3, uid).Step();
    Sql(db_, "UPDATE accounts SET anonymous = 0 WHERE uid = ?1").Bind(1, uid).Step();
    transaction.Commit();
    return LinkAnswer::Linked;
}

CloudSession AuthStore::SignInWith(const std::string& provider, const std::string& social_id) {
    std::lock_guard lock(mutex_);
    SqlTransaction transaction(db_);
    Sql owner(db_, "SELECT uid FROM links WHERE provider = ?1 AND social_id = ?2");
    owner.Bind(1, provider).Bind(2, social_id);
    std::string uid;
    if (owner.Step()) {
        uid = owner.Text(0);
    } else {
        uid = RandomUserId();
        Sql(db_, "INSERT INTO accounts(uid, anonymous) VALUES (?1, 0)").Bind(1, uid).Step();
        Sql(db_, "INSERT INTO links(provider, social_id, uid) VALUES (?1, ?2, ?3)").Bind(1, provider).Bind(2, social_id).Bind(3, uid).Step();
    }
    CloudSession session{uid, IssueToken(uid), false};
    transaction.Commit();
    return session;
}

std::shared_mutex& AuthStore::HoldOf(std::string_view uid) const {
    return holds_[std::hash<std::string_view>{}(uid) % holds_.size()];
}

std::shared_lock<std::shared_mutex> AuthStore::HoldForWrite(std::string_view uid) const {
    return std::shared_lock(HoldOf(uid));
}

std::unique_lock<std::shared_mutex> AuthStore::HoldForDeletion(std::string_view uid) const {
    return std::unique_lock(HoldOf(uid));
}

AuthStore::RewardAnswer AuthStore::ClaimConnectReward(const std::string& uid, const std::string& provider,
                                                      const std::string& social_id) {
    std::lock_guard lock(mutex_);
    SqlTransaction transaction(db_);
    Sql owner(db_, "SELECT uid FROM links WHERE provider = ?1 AND social_id = ?2");
    owner.Bind(1, provider).Bind(2, social_id);
    if (!owner.Step() || owner.Text(0) != uid) return RewardAnswer::NotLinked;
    Sql(db_, "INSERT OR IGNORE INTO connect_rewards(provider, social_id) VALUES (?1, ?2)").Bind(1, provider).Bind(2, social_id).Step();
    bool paid = sqlite3_changes(db_) > 0;
    transaction.Commit();
    return paid ? RewardAnswer::Paid : RewardAnswer::AlreadyPaid;
}

bool AuthStore::Delete(const std::string& uid) {
    std::lock_guard lock(mutex_);
    SqlTransaction transaction(db_);
    Sql account(db_, "DELETE FROM accounts WHERE uid = ?1");
    account.Bind(1, uid).Step();
    bool existed = sqlite3_changes(db_) > 0;
    Sql(db_, "DELETE FROM tokens WHERE uid = ?1").Bind(1, uid).Step();
    Sql(db_, "DELETE FROM links WHERE uid = ?1").Bind(1, uid).Step();
    transaction.Commit();
    return existed;
}

}  // namespace quabon::server
