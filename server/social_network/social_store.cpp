/*
 * Keeps accounts, friendships and access tokens in SQLite or PostgreSQL behind the same calls,
 * with Shared() choosing the SQL where the two differ. The constructor makes the tables before
 * anything queries them. LogIn checks a password and hands out a random token of which only the
 * hash is stored; AccountOfToken and LogOut hash what they are given to find that row again.
 * AddUser, AddFriend and LogIn work by name, the reading calls by the account's id. Writes that
 * belong together share one transaction.
 */
#include "server/social_network/social_store.h"

#include <openssl/evp.h>

#include <stdexcept>

#include "server/auth/auth_store.h"
#include "server/auth/sqlite_db.h"
#include "server/store_db/sqlite_store_db.h"
#include "server/core/secrets.h"

namespace quabon::server {
namespace {

// Written into each new hash, so a change here touches new passwords only; stored ones are checked
// with the count they carry.
constexpr int kIterations = 60000;

// The salt goes in as the characters of its text, not decoded from hex. HashPassword and
// PasswordMatches both rely on this, and changing it would make the stored hashes fail.
std::string Pbkdf2Hex(std::string_view password, std::string_view salt, int iterations) {
    unsigned char out[32];
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), reinterpret_cast<const unsigned char*>(salt.data()),
                          static_cast<int>(salt.size()), iterations, EVP_sha256(), sizeof out, out) != 1)
        throw std::runtime_error("password hashing failed");
    return LowerHex(std::string_view(reinterpret_cast<const char*>(out), sizeof out));
}

// Digits, as the network's ids are.
std::string RandomAccountId() {
    // Each character adds one digit, its code modulo 10: '0' (48) gives 8 and 'a' (97) gives 7.
    // Nothing here looks for an id already in use; the table's primary key refuses a repeat.
    std::string hex = RandomSecret(8);
    std::string id = "10";
    for (char c : hex) id += static_cast<char>('0' + (c % 10));
    return id;
}

}  // namespace

// The salt is new on each call, so one password gives a different string each time. Compare
// through PasswordMatches, not by hashing again.
std::string HashPassword(std::string_view password) {
    std::string salt = RandomSecret(16);
    return std::to_string(kIterations) + "$" + salt + "$" + Pbkdf2Hex(password, salt, kIterations);
}

// Splits the stored text at its first two '$'. In "60000$ab12$9f" they are at 5 and 10, so the
// salt is the 4 characters from 6 and the hash starts at 11. Text of another shape matches no
// password.
bool PasswordMatches(std::string_view password, std::string_view stored) {
    std::size_t first = stored.find('$');
    // Without this test a missing first '$' would wrap first + 1 round to 0 and search from the
    // start again.
    std::size_t second = first == std::string_view::npos ? first : stored.find('$', first + 1);
    if (second == std::string_view::npos) return false;
    int iterations = std::atoi(std::string(stored.substr(0, first)).c_str());
    // atoi gives 0 for text that is no number, which is refused here. The upper bound caps the
    // time one stored value can make a check take.
    if (iterations < 1 || iterations > 10000000) return false;
    std::string salt(stored.substr(first + 1, second - first - 1));
    return SecretEquals(Pbkdf2Hex(password, salt, iterations), stored.substr(second + 1));
}

namespace {

// Run at each start, hence IF NOT EXISTS. A friendship takes two rows, one from each side, and
// since is a counter that orders them, not a time.
constexpr const char* kSqliteSchema =
    "CREATE TABLE IF NOT EXISTS accounts(id TEXT PRIMARY KEY, name TEXT NOT NULL UNIQUE, password TEXT NOT NULL,"
    " picture BLOB) WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS friendships(a TEXT NOT NULL, b TEXT NOT NULL, since INTEGER NOT NULL,"
    " PRIMARY KEY(a, b)) WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS tokens(token_hash TEXT PRIMARY KEY, id TEXT NOT NULL, expires INTEGER NOT NULL) WITHOUT ROWID;";
// In a schema of its own (kPostgresSchemaName, where the store's connections look first), beside
// the cloud's accounts.
constexpr const char* kPostgresSchema =
    "CREATE TABLE IF NOT EXISTS social.accounts(id TEXT PRIMARY KEY, name TEXT NOT NULL UNIQUE, password TEXT NOT NULL,"
    " picture BYTEA);"
    "CREATE TABLE IF NOT EXISTS social.friendships(a TEXT NOT NULL, b TEXT NOT NULL, since BIGINT NOT NULL, PRIMARY KEY(a, b));"
    "CREATE TABLE IF NOT EXISTS social.tokens(token_hash TEXT PRIMARY KEY, id TEXT NOT NULL, expires BIGINT NOT NULL);"
    "CREATE INDEX IF NOT EXISTS tokens_by_expiry ON social.tokens(expires);";

// Undoes encode(..., 'hex'): "4f" becomes 4 * 16 + 15 = 79. The 0x20 bit folds capitals to small
// letters. Characters are not checked, and an odd last one is dropped.
std::string FromHex(std::string_view hex) {
    auto digit = [](char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; };
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) bytes += static_cast<char>(digit(hex[i]) * 16 + digit(hex[i + 1]));
    return bytes;
}

}  // namespace

SocialStore::SocialStore(const std::filesystem::path& file, std::function<std::chrono::system_clock::time_point()> now)
    : SocialStore(std::make_unique<SqliteStoreDb>(file), std::move(now)) {}

SocialStore::SocialStore(std::unique_ptr<StoreDb> db, std::function<std::chrono::system_clock::time_point()> now)
    : now_(std::move(now)), db_(std::move(db)) {
    if (Shared()) {
        db_->Exec(kPostgresSchema);
    } else {
        db_->Exec(kSqliteSchema);
        // The cast relies on a database that is not PostgreSQL being a SqliteStoreDb.
        SqlAddTokenExpiry(static_cast<SqliteStoreDb&>(*db_).raw(), Now() + kTokenLife.count());
    }
    // The table is named without its schema, so on PostgreSQL the connections must have "social"
    // in their search path. A token whose expiry equals the present second counts as expired, as
    // in AccountOfToken.
    db_->Run("DELETE FROM tokens WHERE expires <= $1", {Now()});
}

std::int64_t SocialStore::Now() const {
    return std::chrono::duration_cast<std::chrono::seconds>(now_().time_since_epoch()).count();
}

SocialStore::~SocialStore() = default;

// Works on the caller's transaction, so the look-up and the insert that depends on it belong
// together.
std::optional<std::string> SocialStore::IdOfName(StoreTransaction& transaction, const std::string& name) {
    SqlRows found = transaction.Run("SELECT id FROM accounts WHERE name = $1", {name});
    if (found.empty()) return std::nullopt;
    return found.text(0, 0);
}

std::optional<std::string> SocialStore::AddUser(const std::string& name, const std::string& password, const std::string& picture) {
    // Hashed before the transaction begins, so the slow work does not hold it open.
    std::string hash = HashPassword(password);
    bool shared = Shared();
    return db_->Transaction([&](StoreTransaction& transaction) -> std::optional<std::string> {
        if (IdOfName(transaction, name)) return std::nullopt;
        std::string id = RandomAccountId();
        SqlValue stored = nullptr;
        // PostgreSQL gets the bytes as hex text and decodes them itself; SQLite gets them as they
        // are. No picture is stored as NULL, which Picture tests for.
        if (!picture.empty()) stored = shared ? LowerHex(picture) : picture;
        transaction.Run(shared ? "INSERT INTO accounts(id, name, password, picture) VALUES ($1, $2, $3, decode($4, 'hex'))"
                               : "INSERT INTO accounts(id, name, password, picture) VALUES ($1, $2, $3, $4)",
                        {id, name, hash, stored});
        return id;
    });
}

bool SocialStore::AddFriend(const std::string& name_a, const std::string& name_b) {
    return db_->Transaction([&](StoreTransaction& transaction) {
        auto a = IdOfName(transaction, name_a), b = IdOfName(transaction, name_b);
        if (!a || !b || *a == *b) return false;
        // The order friends were made in is the order the network lists them.
        std::int64_t since = transaction.Run("SELECT coalesce(max(since), 0) + 1 FROM friendships").number(0, 0);
        // Both rows carry the same number: after friendships 1 and 2, the next writes 3 twice. A
        // pair already friends keeps its old rows and place, and the call still returns true.
        std::string insert = "INSERT INTO friendships(a, b, since) VALUES ($1, $2, $3) ON CONFLICT DO NOTHING";
        transaction.Run(insert, {*a, *b, since});
        transaction.Run(insert, {*b, *a, since});
        return true;
    });
}

std::optional<std::string> SocialStore::LogIn(const std::string& name, const std::string& password) {
    std::string id, stored;
    SqlRows found = db_->Run("SELECT id, password FROM accounts WHERE name = $1", {name});
    if (!found.empty()) {
        id = found.text(0, 0);
        stored = found.text(0, 1);
    }
    // A missing name costs the same hashing as a wrong password.
    bool matches = PasswordMatches(password, stored.empty() ? HashPassword("") : stored);
    // An empty password matches the hash made above for a missing name, so the test of id is what
    // refuses that case.
    if (id.empty() || !matches) return std::nullopt;
    std::string token = RandomSecret();
    std::string hash = Sha256Hex(token);
    db_->Transaction([&](StoreTransaction& transaction) {
        transaction.Run("INSERT INTO tokens(token_hash, id, expires) VALUES ($1, $2, $3)",
                        {hash, id, Now() + kTokenLife.count()});
        // Expired tokens go, and the account's least recently used beyond its devices' share.
        transaction.Run("DELETE FROM tokens WHERE expires <= $1", {Now()});
        // Keeps the new token and the 9 others that expire last. Use moves the expiry forward, so
        // the earliest expiry marks the one longest unused: an eleventh token pushes out one. The
        // new token is excluded by name, so a tie in expiry cannot remove it.
        transaction.Run("DELETE FROM tokens WHERE id = $1 AND token_hash != $2 AND token_hash NOT IN"
                                    " (SELECT token_hash FROM tokens WHERE id = $1 AND token_hash != $2 ORDER BY expires DESC,"
                                    " token_hash LIMIT $3)",
                        {id, hash, static_cast<std::int64_t>(kMaxTokensPerAccount - 1)});
    });
    return token;
}

void SocialStore::LogOut(std::string_view token) {
    db_->Run("DELETE FROM tokens WHERE token_hash = $1", {Sha256Hex(token)});
}

// Const, yet it may write: a valid token can have its expiry moved. Nothing is returned for an
// empty, unknown or expired token.
std::optional<std::string> SocialStore::AccountOfToken(std::string_view token) const {
    if (token.empty()) return std::nullopt;
    // The token is looked up by its hash, so no comparison of the secret itself takes place.
    std::string hash = Sha256Hex(token);
    // One clock reading serves the check and the renewal. A fresh token has 90 days; used after
    // half a day it has 89.5 left and is not written, used after two days it has 88 left and gets
    // 90 again.
    std::int64_t now = Now();
    SqlRows found = db_->Run("SELECT id, expires FROM tokens WHERE token_hash = $1 AND expires > $2", {hash, now});
    if (found.empty()) return std::nullopt;
    // A token in use lives on: its life starts again, at most once a day.
    if (found.number(0, 1) < now + kTokenLife.count() - 24 * 3600)
        db_->Run("UPDATE tokens SET expires = $2 WHERE token_hash = $1", {hash, now + kTokenLife.count()});
    return found.text(0, 0);
}

std::optional<SocialStore::Account> SocialStore::Find(const std::string& id) const {
    SqlRows found = db_->Run("SELECT id, name FROM accounts WHERE id = $1", {id});
    if (found.empty()) return std::nullopt;
    return Account{found.text(0, 0), found.text(0, 1)};
}

// The join leaves out friends whose account row is gone. An unknown id gives an empty list.
std::vector<SocialStore::Account> SocialStore::FriendsOf(const std::string& id) const {
    SqlRows found = db_->Run("SELECT accounts.id, accounts.name FROM friendships JOIN accounts ON accounts.id = friendships.b"
                             " WHERE friendships.a = $1 ORDER BY friendships.since",
                             {id});
    std::vector<Account> friends;
    for (std::size_t i = 0; i < found.size(); ++i) friends.push_back({found.text(i, 0), found.text(i, 1)});
    return friends;
}

// An unknown id and an account without a picture both give nothing. PostgreSQL sends the bytes as
// hex text, which FromHex turns back.
std::optional<std::string> SocialStore::Picture(const std::string& id) const {
    bool shared = Shared();
    SqlRows found = db_->Run(shared ? "SELECT encode(picture, 'hex') FROM accounts WHERE id = $1 AND picture IS NOT NULL"
                                    : "SELECT picture FROM accounts WHERE id = $1 AND picture IS NOT NULL",
                             {id});
    if (found.empty()) return std::nullopt;
    return shared ? FromHex(found.text(0, 0)) : found.text(0, 0);
}

}  // namespace quabon::server
