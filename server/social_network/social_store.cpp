#include "server/social_network/social_store.h"

#include <openssl/evp.h>

#include <stdexcept>

#include "server/auth/auth_store.h"
#include "server/auth/sqlite_db.h"
#include "server/core/secrets.h"

namespace quabon::server {
namespace {

constexpr int kIterations = 60000;

std::string Pbkdf2Hex(std::string_view password, std::string_view salt, int iterations) {
    unsigned char out[32];
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), reinterpret_cast<const unsigned char*>(salt.data()),
                          static_cast<int>(salt.size()), iterations, EVP_sha256(), sizeof out, out) != 1)
        throw std::runtime_error("password hashing failed");
    return LowerHex(std::string_view(reinterpret_cast<const char*>(out), sizeof out));
}

// Digits, as the network's ids are.
std::string RandomAccountId() {
    std::string hex = RandomSecret(8);
    std::string id = "10";
    for (char c : hex) id += static_cast<char>('0' + (c % 10));
    return id;
}

}  // namespace

std::string HashPassword(std::string_view password) {
    std::string salt = RandomSecret(16);
    return std::to_string(kIterations) + "$" + salt + "$" + Pbkdf2Hex(password, salt, kIterations);
}

bool PasswordMatches(std::string_view password, std::string_view stored) {
    std::size_t first = stored.find('$');
    std::size_t second = first == std::string_view::npos ? first : stored.find('$', first + 1);
    if (second == std::string_view::npos) return false;
    int iterations = std::atoi(std::string(stored.substr(0, first)).c_str());
    if (iterations < 1 || iterations > 10000000) return false;
    std::string salt(stored.substr(first + 1, second - first - 1));
    return SecretEquals(Pbkdf2Hex(password, salt, iterations), stored.substr(second + 1));
}

SocialStore::SocialStore(const std::filesystem::path& file, std::function<std::chrono::system_clock::time_point()> now)
    : now_(std::move(now)) {
    db_ = SqlOpen(file.string());
    SqlExec(db_,
            "CREATE TABLE IF NOT EXISTS accounts(id TEXT PRIMARY KEY, name TEXT NOT NULL UNIQUE, password TEXT NOT NULL,"
            " picture BLOB) WITHOUT ROWID;"
            "CREATE TABLE IF NOT EXISTS friendships(a TEXT NOT NULL, b TEXT NOT NULL, since INTEGER NOT NULL,"
            " PRIMARY KEY(a, b)) WITHOUT ROWID;"
            "CREATE TABLE IF NOT EXISTS tokens(token_hash TEXT PRIMARY KEY, id TEXT NOT NULL, expires INTEGER NOT NULL) WITHOUT ROWID;");
    SqlAddTokenExpiry(db_, Now() + kTokenLife.count());
    Sql(db_, "DELETE FROM tokens WHERE expires <= ?1").Bind(1, Now()).Step();
}

std::int64_t SocialStore::Now() const {
    return std::chrono::duration_cast<std::chrono::seconds>(now_().time_since_epoch()).count();
}

SocialStore::~SocialStore() { sqlite3_close(db_); }

std::optional<std::string> SocialStore::IdOfName(const std::string& name) const {
    Sql select(db_, "SELECT id FROM accounts WHERE name = ?1");
    if (!select.Bind(1, name).Step()) return std::nullopt;
    return select.Text(0);
}

std::optional<std::string> SocialStore::AddUser(const std::string& name, const std::string& password, const std::string& picture) {
    std::string hash = HashPassword(password);
    std::lock_guard lock(mutex_);
    SqlTransaction transaction(db_);
    if (IdOfName(name)) return std::nullopt;
    std::string id = RandomAccountId();
    Sql insert(db_, "INSERT INTO accounts(id, name, password, picture) VALUES (?1, ?2, ?3, ?4)");
    insert.Bind(1, id).Bind(2, name).Bind(3, hash);
    if (!picture.empty()) insert.Bind(4, std::string_view(picture));
    insert.Step();
    transaction.Commit();
    return id;
}

bool SocialStore::AddFriend(const std::string& name_a, const std::string& name_b) {
    std::lock_guard lock(mutex_);
    SqlTransaction transaction(db_);
    auto a = IdOfName(name_a), b = IdOfName(name_b);
    if (!a || !b || *a == *b) return false;
    // The order friends were made in is the order the network lists them.
    Sql next(db_, "SELECT coalesce(max(since), 0) + 1 FROM friendships");
    next.Step();
    std::int64_t since = next.Int(0);
    Sql(db_, "INSERT OR IGNORE INTO friendships(a, b, since) VALUES (?1, ?2, ?3)").Bind(1, *a).Bind(2, *b).Bind(3, since).Step();
    Sql(db_, "INSERT OR IGNORE INTO friendships(a, b, since) VALUES (?1, ?2, ?3)").Bind(1, *b).Bind(2, *a).Bind(3, since).Step();
    transaction.Commit();
    return true;
}

std::optional<std::string> SocialStore::LogIn(const std::string& name, const std::string& password) {
    std::string id, stored;
    {
        std::lock_guard lock(mutex_);
        Sql select(db_, "SELECT id, password FROM accounts WHERE name = ?1");
        if (select.Bind(1, name).Step()) {
            id = select.Text(0);
            stored = select.Text(1);
        }
    }
    // A missing name costs the same hashing as a wrong password.
    bool matches = PasswordMatches(password, stored.empty() ? HashPassword("") : stored);
    if (id.empty() || !matches) return std::nullopt;
    std::string token = RandomSecret();
    std::string hash = Sha256Hex(token);
    std::lock_guard lock(mutex_);
    SqlTransaction transaction(db_);
    Sql(db_, "INSERT INTO tokens(token_hash, id, expires) VALUES (?1, ?2, ?3)").Bind(1, hash).Bind(2, id).Bind(3, Now() + kTokenLife.count()).Step();
    // Expired tokens go, and the account's least recently used beyond its devices' share.
    Sql(db_, "DELETE FROM tokens WHERE expires <= ?1").Bind(1, Now()).Step();
    Sql(db_,
        "DELETE FROM tokens WHERE id = ?1 AND token_hash != ?2 AND token_hash NOT IN"
        " (SELECT token_hash FROM tokens WHERE id = ?1 AND token_hash != ?2 ORDER BY expires DESC, token_hash LIMIT ?3)")
        .Bind(1, id)
        .Bind(2, hash)
        .Bind(3, static_cast<std::int64_t>(kMaxTokensPerAccount - 1))
        .Step();
    transaction.Commit();
    return token;
}

void SocialStore::LogOut(std::string_view token) {
    std::lock_guard lock(mutex_);
    Sql(db_, "DELETE FROM tokens WHERE token_hash = ?1").Bind(1, Sha256Hex(token)).Step();
}

std::optional<std::string> SocialStore::AccountOfToken(std::string_view token) const {
    if (token.empty()) return std::nullopt;
    std::lock_guard lock(mutex_);
    // The token is looked up by its hash, so no comparison of the secret itself takes place.
    std::string hash = Sha256Hex(token);
    std::int64_t now = Now();
    Sql select(db_, "SELECT id, expires FROM tokens WHERE token_hash = ?1 AND expires > ?2");
    if (!select.Bind(1, hash).Bind(2, now).Step()) return std::nullopt;
    // A token in use lives on: its life starts again, at most once a day.
    if (select.Int(1) < now + kTokenLife.count() - 24 * 3600)
        Sql(db_, "UPDATE tokens SET expires = ?2 WHERE token_hash = ?1").Bind(1, hash).Bind(2, now + kTokenLife.count()).Step();
    return select.Text(0);
}

std::optional<SocialStore::Account> SocialStore::Find(const std::string& id) const {
    std::lock_guard lock(mutex_);
    Sql select(db_, "SELECT id, name FROM accounts WHERE id = ?1");
    if (!select.Bind(1, id).Step()) return std::nullopt;
    return Account{select.Text(0), select.Text(1)};
}

std::vector<SocialStore::Account> SocialStore::FriendsOf(const std::string& id) const {
    std::lock_guard lock(mutex_);
    Sql select(db_,
               "SELECT accounts.id, accounts.name FROM friendships JOIN accounts ON accounts.id = friendships.b"
               " WHERE friendships.a = ?1 ORDER BY friendships.since");
    select.Bind(1, id);
    std::vector<Account> friends;
    while (select.Step()) friends.push_back({select.Text(0), select.Text(1)});
    return friends;
}

std::optional<std::string> SocialStore::Picture(const std::string& id) const {
    std::lock_guard lock(mutex_);
    Sql select(db_, "SELECT picture FROM accounts WHERE id = ?1 AND picture IS NOT NULL");
    if (!select.Bind(1, id).Step()) return std::nullopt;
    return select.Text(0);
}

}  // namespace quabon::server
