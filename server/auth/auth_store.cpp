#include "server/auth/auth_store.h"

#include <algorithm>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include "server/auth/sqlite_db.h"
#include "server/store_db/sqlite_store_db.h"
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

namespace {

constexpr const char* kSqliteSchema =
    "CREATE TABLE IF NOT EXISTS accounts(uid TEXT PRIMARY KEY, anonymous INTEGER NOT NULL) WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS tokens(uid TEXT NOT NULL, secret_hash TEXT NOT NULL, expires INTEGER NOT NULL,"
    " PRIMARY KEY(uid, secret_hash)) WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS links(provider TEXT NOT NULL, social_id TEXT NOT NULL, uid TEXT NOT NULL,"
    " PRIMARY KEY(provider, social_id)) WITHOUT ROWID;"
    "CREATE INDEX IF NOT EXISTS links_by_uid ON links(uid);"
    "CREATE TABLE IF NOT EXISTS connect_rewards(provider TEXT NOT NULL, social_id TEXT NOT NULL,"
    " PRIMARY KEY(provider, social_id)) WITHOUT ROWID;";
constexpr const char* kPostgresSchema =
    "CREATE TABLE IF NOT EXISTS accounts(uid TEXT PRIMARY KEY, anonymous INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS tokens(uid TEXT NOT NULL, secret_hash TEXT NOT NULL, expires BIGINT NOT NULL,"
    " PRIMARY KEY(uid, secret_hash));"
    "CREATE INDEX IF NOT EXISTS tokens_by_expiry ON tokens(expires);"
    "CREATE TABLE IF NOT EXISTS links(provider TEXT NOT NULL, social_id TEXT NOT NULL, uid TEXT NOT NULL,"
    " PRIMARY KEY(provider, social_id));"
    "CREATE INDEX IF NOT EXISTS links_by_uid ON links(uid);"
    "CREATE TABLE IF NOT EXISTS connect_rewards(provider TEXT NOT NULL, social_id TEXT NOT NULL,"
    " PRIMARY KEY(provider, social_id));";

}  // namespace

AuthStore::AuthStore(const std::filesystem::path& file, std::function<Clock::time_point()> now)
    : AuthStore(std::make_unique<SqliteStoreDb>(file), nullptr, std::move(now)) {}

AuthStore::AuthStore(std::unique_ptr<StoreDb> db, std::function<std::string(std::string_view)> news,
                     std::function<Clock::time_point()> now)
    : now_(std::move(now)), db_(std::move(db)), news_(std::move(news)) {
    if (Shared()) {
        db_->Exec(kPostgresSchema);
    } else {
        db_->Exec(kSqliteSchema);
        SqlAddTokenExpiry(static_cast<SqliteStoreDb&>(*db_).raw(), Now() + kTokenLife.count());
    }
    SweepExpired();
    SqlRows live = db_->Run("SELECT uid, secret_hash, expires FROM tokens");
    for (std::size_t i = 0; i < live.size(); ++i) tokens_[live.text(i, 0)].push_back(Token{live.text(i, 1), live.number(i, 2)});
}

AuthStore::~AuthStore() = default;

std::int64_t AuthStore::Now() const {
    return std::chrono::duration_cast<std::chrono::seconds>(now_().time_since_epoch()).count();
}

void AuthStore::SweepExpired() {
    std::int64_t now = Now();
    db_->Run("DELETE FROM tokens WHERE expires <= $1", {now});
    {
        std::lock_guard lock(sweep_mutex_);
        last_sweep_ = now;
    }
    std::unique_lock tokens(tokens_mutex_);
    for (auto it = tokens_.begin(); it != tokens_.end();) {
        std::erase_if(it->second, [now](const Token& token) { return token.expires <= now; });
        it = it->second.empty() ? tokens_.erase(it) : std::next(it);
    }
}

void AuthStore::Announce(StoreTransaction& transaction, const std::string& uid) const {
    if (news_) transaction.Run("SELECT pg_notify($1, $2)", {std::string(kChannel), news_(uid)});
}

void AuthStore::Forget(const std::string& uid) {
    std::unique_lock tokens(tokens_mutex_);
    tokens_.erase(uid);
}

void AuthStore::ForgetAll() {
    std::unique_lock tokens(tokens_mutex_);
    tokens_.clear();
}

std::string AuthStore::IssueToken(StoreTransaction& transaction, const std::string& uid, Token& issued) {
    std::string secret = RandomSecret();
    issued = Token{Sha256Hex(secret), Now() + kTokenLife.count()};
    transaction.Run("INSERT INTO tokens(uid, secret_hash, expires) VALUES ($1, $2, $3)", {uid, issued.secret_hash, issued.expires});
    // The account's oldest tokens beyond its devices' share go, and so do its expired ones (the
    // same choice as Remember's).
    transaction.Run(
        "DELETE FROM tokens WHERE uid = $1 AND secret_hash != $4 AND (expires <= $2 OR secret_hash NOT IN"
        " (SELECT secret_hash FROM tokens WHERE uid = $1 AND secret_hash != $4 ORDER BY expires DESC, secret_hash LIMIT $3))",
        {uid, Now(), static_cast<std::int64_t>(kMaxTokensPerAccount - 1), issued.secret_hash});
    Announce(transaction, uid);
    return uid + "." + secret;
}

void AuthStore::Remember(const std::string& uid, Token token) const {
    std::int64_t now = Now();
    std::unique_lock tokens(tokens_mutex_);
    auto& held = tokens_[uid];
    std::erase_if(held, [&](const Token& kept) { return kept.expires <= now || kept.secret_hash == token.secret_hash; });
    std::sort(held.begin(), held.end(), [](const Token& a, const Token& b) {
        return a.expires != b.expires ? a.expires > b.expires : a.secret_hash < b.secret_hash;
    });
    if (held.size() >= kMaxTokensPerAccount) held.resize(kMaxTokensPerAccount - 1);
    held.push_back(std::move(token));
}

CloudSession AuthStore::CreateAnonymous() {
    bool sweep;
    {
        std::lock_guard lock(sweep_mutex_);
        sweep = Now() - last_sweep_ > 24 * 3600;
    }
    if (sweep) SweepExpired();
    Token issued;
    CloudSession session = db_->Transaction([&](StoreTransaction& transaction) {
        std::string uid = RandomUserId();
        transaction.Run("INSERT INTO accounts(uid, anonymous) VALUES ($1, 1)", {uid});
        return CloudSession{uid, IssueToken(transaction, uid, issued), true};
    });
    Remember(session.uid, std::move(issued));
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
    {
        std::shared_lock tokens(tokens_mutex_);
        auto it = tokens_.find(presented->uid);
        bool match = false;
        if (it != tokens_.end())
            for (const Token& held : it->second)
                match |= SecretEquals(presented->secret_hash, held.secret_hash) && held.expires > now;
        if (match) return presented->uid;
    }
    if (!Shared()) return std::nullopt;
    // Issued or renewed by another process: the database knows. The hash is looked up, so no
    // comparison of the secret takes place.
    SqlRows stored = db_->Run("SELECT expires FROM tokens WHERE uid = $1 AND secret_hash = $2 AND expires > $3",
                              {presented->uid, presented->secret_hash, now});
    if (stored.empty()) return std::nullopt;
    Remember(presented->uid, Token{presented->secret_hash, stored.number(0, 0)});
    return presented->uid;
}

std::optional<AuthStore::Clock::time_point> AuthStore::Renew(std::string_view token) {
    auto presented = Parse(token);
    if (!presented || !Authenticate(token)) return std::nullopt;
    std::int64_t expires = Now() + kTokenLife.count();
    bool renewed = db_->Transaction([&](StoreTransaction& transaction) {
        SqlRows renew = transaction.Run("UPDATE tokens SET expires = $3 WHERE uid = $1 AND secret_hash = $2 AND expires > $4",
                                        {presented->uid, presented->secret_hash, expires, Now()});
        return renew.affected > 0;  // else revoked or deleted meanwhile
    });
    if (!renewed) return std::nullopt;
    std::unique_lock tokens(tokens_mutex_);
    if (auto it = tokens_.find(presented->uid); it != tokens_.end())
        for (Token& held : it->second)
            if (held.secret_hash == presented->secret_hash) held.expires = expires;
    return Clock::time_point(std::chrono::seconds(expires));
}

bool AuthStore::Revoke(std::string_view token) {
    auto presented = Parse(token);
    if (!presented || !Authenticate(token)) return false;
    bool revoked = db_->Transaction([&](StoreTransaction& transaction) {
        SqlRows gone = transaction.Run("DELETE FROM tokens WHERE uid = $1 AND secret_hash = $2", {presented->uid, presented->secret_hash});
        Announce(transaction, presented->uid);
        return gone.affected > 0;
    });
    std::unique_lock tokens(tokens_mutex_);
    if (auto it = tokens_.find(presented->uid); it != tokens_.end()) {
        std::erase_if(it->second, [&](const Token& held) { return held.secret_hash == presented->secret_hash; });
        if (it->second.empty()) tokens_.erase(it);
    }
    return revoked;
}

AuthStore::LinkAnswer AuthStore::Link(const std::string& uid, const std::string& provider, const std::string& social_id) {
    return db_->Transaction([&](StoreTransaction& transaction) {
        if (transaction.Run("SELECT 1 FROM accounts WHERE uid = $1", {uid}).empty()) return LinkAnswer::NoAccount;
        SqlRows owner = transaction.Run("SELECT uid FROM links WHERE provider = $1 AND social_id = $2", {provider, social_id});
        if (!owner.empty()) return owner.text(0, 0) == uid ? LinkAnswer::Linked : LinkAnswer::InUse;
        transaction.Run("INSERT INTO links(provider, social_id, uid) VALUES ($1, $2, $3)", {provider, social_id, uid});
        transaction.Run("UPDATE accounts SET anonymous = 0 WHERE uid = $1", {uid});
        return LinkAnswer::Linked;
    });
}

CloudSession AuthStore::SignInWith(const std::string& provider, const std::string& social_id) {
    Token issued;
    CloudSession session = db_->Transaction([&](StoreTransaction& transaction) {
        SqlRows owner = transaction.Run("SELECT uid FROM links WHERE provider = $1 AND social_id = $2", {provider, social_id});
        std::string uid;
        if (!owner.empty()) {
            uid = owner.text(0, 0);
        } else {
            uid = RandomUserId();
            transaction.Run("INSERT INTO accounts(uid, anonymous) VALUES ($1, 0)", {uid});
            transaction.Run("INSERT INTO links(provider, social_id, uid) VALUES ($1, $2, $3)", {provider, social_id, uid});
        }
        return CloudSession{uid, IssueToken(transaction, uid, issued), false};
    });
    Remember(session.uid, std::move(issued));
    return session;
}

std::shared_mutex& AuthStore::HoldOf(std::string_view uid) const {
    return holds_[std::hash<std::string_view>{}(uid) % holds_.size()];
}

std::shared_lock<std::shared_mutex> AuthStore::HoldForWrite(std::string_view uid) const {
    return std::shared_lock(HoldOf(uid));
}

AuthStore::DeletionHold AuthStore::HoldForDeletion(std::string_view uid) const {
    DeletionHold hold{std::unique_lock(HoldOf(uid)), nullptr};
    hold.everywhere = db_->HoldAccountAlone(std::string(uid));
    return hold;
}

AuthStore::RewardAnswer AuthStore::ClaimConnectReward(const std::string& uid, const std::string& provider,
                                                      const std::string& social_id) {
    return db_->Transaction([&](StoreTransaction& transaction) {
        SqlRows owner = transaction.Run("SELECT uid FROM links WHERE provider = $1 AND social_id = $2", {provider, social_id});
        if (owner.empty() || owner.text(0, 0) != uid) return RewardAnswer::NotLinked;
        SqlRows paid = transaction.Run("INSERT INTO connect_rewards(provider, social_id) VALUES ($1, $2) ON CONFLICT DO NOTHING",
                                       {provider, social_id});
        return paid.affected > 0 ? RewardAnswer::Paid : RewardAnswer::AlreadyPaid;
    });
}

bool AuthStore::Delete(const std::string& uid) {
    bool existed = db_->Transaction([&](StoreTransaction& transaction) {
        bool was = transaction.Run("DELETE FROM accounts WHERE uid = $1", {uid}).affected > 0;
        transaction.Run("DELETE FROM tokens WHERE uid = $1", {uid});
        transaction.Run("DELETE FROM links WHERE uid = $1", {uid});
        Announce(transaction, uid);
        return was;
    });
    std::unique_lock tokens(tokens_mutex_);
    tokens_.erase(uid);
    return existed;
}

}  // namespace quabon::server
