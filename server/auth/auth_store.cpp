#include "server/auth/auth_store.h"

#include <algorithm>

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

AuthStore::AuthStore(const std::filesystem::path& file, std::function<Clock::time_point()> now) : now_(std::move(now)) {
    db_ = SqlOpen(file.string());
    SqlExec(db_,
            "CREATE TABLE IF NOT EXISTS accounts(uid TEXT PRIMARY KEY, anonymous INTEGER NOT NULL) WITHOUT ROWID;"
            "CREATE TABLE IF NOT EXISTS tokens(uid TEXT NOT NULL, secret_hash TEXT NOT NULL, expires INTEGER NOT NULL,"
            " PRIMARY KEY(uid, secret_hash)) WITHOUT ROWID;"
            "CREATE TABLE IF NOT EXISTS links(provider TEXT NOT NULL, social_id TEXT NOT NULL, uid TEXT NOT NULL,"
            " PRIMARY KEY(provider, social_id)) WITHOUT ROWID;"
            "CREATE INDEX IF NOT EXISTS links_by_uid ON links(uid);"
            "CREATE TABLE IF NOT EXISTS connect_rewards(provider TEXT NOT NULL, social_id TEXT NOT NULL,"
            " PRIMARY KEY(provider, social_id)) WITHOUT ROWID;");
    SqlAddTokenExpiry(db_, Now() + kTokenLife.count());
    std::lock_guard lock(mutex_);
    SweepExpired();
    Sql live(db_, "SELECT uid, secret_hash, expires FROM tokens");
    while (live.Step()) tokens_[live.Text(0)].push_back(Token{live.Text(1), live.Int(2)});
}

AuthStore::~AuthStore() { sqlite3_close(db_); }

std::int64_t AuthStore::Now() const {
    return std::chrono::duration_cast<std::chrono::seconds>(now_().time_since_epoch()).count();
}

void AuthStore::SweepExpired() {
    std::int64_t now = Now();
    Sql(db_, "DELETE FROM tokens WHERE expires <= ?1").Bind(1, now).Step();
    last_sweep_ = now;
    std::unique_lock tokens(tokens_mutex_);
    for (auto it = tokens_.begin(); it != tokens_.end();) {
        std::erase_if(it->second, [now](const Token& token) { return token.expires <= now; });
        it = it->second.empty() ? tokens_.erase(it) : std::next(it);
    }
}

std::string AuthStore::IssueToken(const std::string& uid, Token& issued) {
    std::string secret = RandomSecret();
    issued = Token{Sha256Hex(secret), Now() + kTokenLife.count()};
    Sql(db_, "INSERT INTO tokens(uid, secret_hash, expires) VALUES (?1, ?2, ?3)")
        .Bind(1, uid)
        .Bind(2, issued.secret_hash)
        .Bind(3, issued.expires)
        .Step();
    // The account's oldest tokens beyond its devices' share go, and so do its expired ones (the
    // same choice as Remember's).
    Sql(db_,
        "DELETE FROM tokens WHERE uid = ?1 AND secret_hash != ?4 AND (expires <= ?2 OR secret_hash NOT IN"
        " (SELECT secret_hash FROM tokens WHERE uid = ?1 AND secret_hash != ?4 ORDER BY expires DESC, secret_hash LIMIT ?3))")
        .Bind(1, uid)
        .Bind(2, Now())
        .Bind(3, static_cast<std::int64_t>(kMaxTokensPerAccount - 1))
        .Bind(4, issued.secret_hash)
        .Step();
    return uid + "." + secret;
}

void AuthStore::Remember(const std::string& uid, Token token) {
    std::int64_t now = Now();
    std::unique_lock tokens(tokens_mutex_);
    auto& held = tokens_[uid];
    std::erase_if(held, [now](const Token& kept) { return kept.expires <= now; });
    std::sort(held.begin(), held.end(), [](const Token& a, const Token& b) {
        return a.expires != b.expires ? a.expires > b.expires : a.secret_hash < b.secret_hash;
    });
    if (held.size() >= kMaxTokensPerAccount) held.resize(kMaxTokensPerAccount - 1);
    held.push_back(std::move(token));
}

CloudSession AuthStore::CreateAnonymous() {
    std::lock_guard lock(mutex_);
    if (Now() - last_sweep_ > 24 * 3600) SweepExpired();
    SqlTransaction transaction(db_);
    std::string uid = RandomUserId();
    Sql(db_, "INSERT INTO accounts(uid, anonymous) VALUES (?1, 1)").Bind(1, uid).Step();
    Token issued;
    CloudSession session{uid, IssueToken(uid, issued), true};
    transaction.Commit();
    Remember(uid, std::move(issued));
    return session;
}

std::optional<AuthStore::Presented> AuthStore::Parse(std::string_view token) {
    std::size_t dot = token.find('.');
    if (dot == std::string_view::npos || dot == 0 || dot > 128 || token.size() - dot - 1 != 64) return std::nullopt;
    return Presented{std::string(token.substr(0, dot)), Sha256Hex(token.substr(dot + 1))};
}

std::optional<std::string> AuthStore::Authenticate(std::string_view token) const {
    auto presented = Parse(token);
    if (!presented) return std::nullopt;
    std::int64_t now = Now();
    std::shared_lock tokens(tokens_mutex_);
    auto it = tokens_.find(presented->uid);
    if (it == tokens_.end()) return std::nullopt;
    bool match = false;
    for (const Token& held : it->second) match |= SecretEquals(presented->secret_hash, held.secret_hash) && held.expires > now;
    if (!match) return std::nullopt;
    return presented->uid;
}

std::optional<AuthStore::Clock::time_point> AuthStore::Renew(std::string_view token) {
    auto presented = Parse(token);
    if (!presented || !Authenticate(token)) return std::nullopt;
    std::lock_guard lock(mutex_);
    std::int64_t expires = Now() + kTokenLife.count();
    Sql renew(db_, "UPDATE tokens SET expires = ?3 WHERE uid = ?1 AND secret_hash = ?2 AND expires > ?4");
    renew.Bind(1, presented->uid).Bind(2, presented->secret_hash).Bind(3, expires).Bind(4, Now()).Step();
    if (sqlite3_changes(db_) == 0) return std::nullopt;  // revoked or deleted meanwhile
    std::unique_lock tokens(tokens_mutex_);
    if (auto it = tokens_.find(presented->uid); it != tokens_.end())
        for (Token& held : it->second)
            if (held.secret_hash == presented->secret_hash) held.expires = expires;
    return Clock::time_point(std::chrono::seconds(expires));
}

bool AuthStore::Revoke(std::string_view token) {
    auto presented = Parse(token);
    if (!presented || !Authenticate(token)) return false;
    std::lock_guard lock(mutex_);
    Sql(db_, "DELETE FROM tokens WHERE uid = ?1 AND secret_hash = ?2").Bind(1, presented->uid).Bind(2, presented->secret_hash).Step();
    bool revoked = sqlite3_changes(db_) > 0;
    std::unique_lock tokens(tokens_mutex_);
    if (auto it = tokens_.find(presented->uid); it != tokens_.end()) {
        std::erase_if(it->second, [&](const Token& held) { return held.secret_hash == presented->secret_hash; });
        if (it->second.empty()) tokens_.erase(it);
    }
    return revoked;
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
    Token issued;
    CloudSession session{uid, IssueToken(uid, issued), false};
    transaction.Commit();
    Remember(uid, std::move(issued));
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
    std::unique_lock tokens(tokens_mutex_);
    tokens_.erase(uid);
    return existed;
}

}  // namespace quabon::server
