#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct sqlite3;

namespace quabon::server {

// The server's social network accounts (social.db in the data folder): a name (unique), a password
// kept only as a salted PBKDF2-SHA256 hash, an optional picture, friendships both ways, and access
// tokens kept as SHA-256 hashes, each expiring when unused for a while. Safe from any thread.
class SocialStore {
public:
    static constexpr const char* kFileName = "social.db";
    static constexpr std::size_t kMaxPictureBytes = 1048576;
    // An access token lives this long from its last use.
    static constexpr std::chrono::seconds kTokenLife = std::chrono::hours(24 * 90);
    // An account's devices: past this many tokens, a log-in ends the least recently used.
    static constexpr std::size_t kMaxTokensPerAccount = 10;

    // `now` is the clock for expiry (a test's own, to see a token expire).
    explicit SocialStore(const std::filesystem::path& file,
                         std::function<std::chrono::system_clock::time_point()> now = std::chrono::system_clock::now);  // throws std::runtime_error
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
    std::optional<std::string> IdOfName(const std::string& name) const;  // caller holds the lock
    std::int64_t Now() const;
    std::function<std::chrono::system_clock::time_point()> now_;
    mutable std::mutex mutex_;
    sqlite3* db_ = nullptr;
};

// A salted PBKDF2-HMAC-SHA256 of the password, "<iterations>$<salt hex>$<hash hex>", and its check.
std::string HashPassword(std::string_view password);
bool PasswordMatches(std::string_view password, std::string_view stored);

}  // namespace quabon::server
