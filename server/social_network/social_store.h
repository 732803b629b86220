#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "server/store_db/store_db.h"

namespace quabon::server {

// The server's social network accounts (social.db in the data folder, or PostgreSQL): a name (unique), a password
// kept only as a salted PBKDF2-SHA256 hash, an optional picture, friendships both ways, and access
// tokens kept as SHA-256 hashes, each expiring when unused for a while. Safe from any thread.
class SocialStore {
public:
    static constexpr const char* kFileName = "social.db";
    // On PostgreSQL: the schema its tables are in (a PgStoreDb made with it).
    static constexpr const char* kSchema = "social";
    static constexpr std::size_t kMaxPictureBytes = 1048576;
    // An access token lives this long from its last use.
    static constexpr std::chrono::seconds kTokenLife = std::chrono::hours(24 * 90);
    // An account's devices: past this many tokens, a log-in ends the least recently used.
    static constexpr std::size_t kMaxTokensPerAccount = 10;

    // `now` is the clock for expiry (a test's own, to see a token expire).
    explicit SocialStore(const std::filesystem::path& file,
                         std::function<std::chrono::system_clock::time_point()> now = std::chrono::system_clock::now);  // throws std::runtime_error
    explicit SocialStore(std::unique_ptr<StoreDb> db,
                         std::function<std::chrono::system_clock::time_point()> now = std::chrono::system_clock::now);
    ~SocialStore();
    SocialStore(const SocialStore&) = delete;
    SocialStore& operator=(const SocialStore&) = delete;

    struct Account {
        std::string id;
        std::string name;
    };
    // The new account's id, or nothing when the name is taken.
    std::optional<std::string> AddUser(const std::string& name, const std::string& password, const std::string& picture = {});
    // Friends both ways, by name; false when either is missing or both are one.
    bool AddFriend(const std::string& name_a, const std::string& name_b);
    // A fresh access token for the right name and password (compared in constant time).
    std::optional<std::string> LogIn(const std::string& name, const std::string& password);
    void LogOut(std::string_view token);
    std::optional<std::string> AccountOfToken(std::string_view token) const;
    std::optional<Account> Find(const std::string& id) const;
    std::vector<Account> FriendsOf(const std::string& id) const;
    std::optional<std::string> Picture(const std::string& id) const;

private:
    static std::optional<std::string> IdOfName(StoreTransaction& transaction, const std::string& name);
    std::int64_t Now() const;
    bool Shared() const { return db_->kind() == StoreDb::Kind::Postgres; }
    std::function<std::chrono::system_clock::time_point()> now_;
    std::unique_ptr<StoreDb> db_;
};

// A salted PBKDF2-HMAC-SHA256 of the password, "<iterations>$<salt hex>$<hash hex>", and its check.
std::string HashPassword(std::string_view password);
bool PasswordMatches(std::string_view password, std::string_view stored);

}  // namespace quabon::server
