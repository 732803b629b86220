#pragma once

#include <array>
#include <filesystem>
#include <mutex>
#include <shared_mutex>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;

namespace quabon::server {

// A client's sign-in: its user id and the secret token it sends with every call, "<uid>.<secret>".
struct CloudSession {
    std::string uid;
    std::string token;
    bool anonymous = true;
};

// Cloud accounts in SQLite (accounts.db in the data folder, WAL): accounts, the hashes of their
// tokens (SHA-256; the tokens themselves are never stored), their social-network links and the
// social-network accounts whose connect reward was paid. Each
// change is one transaction. Safe from any thread.
class AuthStore {
public:
    static constexpr const char* kFileName = "accounts.db";

    explicit AuthStore(const std::filesystem::path& file);  // throws std::runtime_error
    ~AuthStore();
    AuthStore(const AuthStore&) = delete;
    AuthStore& operator=(const AuthStore&) = delete;

    CloudSession CreateAnonymous();
    // The uid the token belongs to; the secret is compared in constant time.
    std::optional<std::string> Authenticate(std::string_view token) const;

    enum class LinkAnswer { Linked, InUse, NoAccount };
    // Links the account with (provider, social account id) unless another account holds it.
    LinkAnswer Link(const std::string& uid, const std::string& provider, const std::string& social_id);
    // A new token for the account that holds the link, made (not anonymous) when none does.
    CloudSession SignInWith(const std::string& provider, const std::string& social_id);
    enum class RewardAnswer { Paid, AlreadyPaid, NotLinked };
    // Marks the connect reward of (provider, social account) paid, once ever: the mark outlives the
    // account, so neither another account nor a device after a deletion is paid for it again.
    // NotLinked when the account does not hold that link.
    RewardAnswer ClaimConnectReward(const std::string& uid, const std::string& provider, const std::string& social_id);
    // Removes the account with its tokens and links; false when there was none.
    bool Delete(const std::string& uid);

    // An account's own writes and its deletion exclude each other: a write authenticates and lands
    // while it holds its account shared, a deletion removes everything while it holds it alone, so
    // no write can land after the deletion. Striped by user id: no lock is shared by all accounts.
    std::shared_lock<std::shared_mutex> HoldForWrite(std::string_view uid) const;
    std::unique_lock<std::shared_mutex> HoldForDeletion(std::string_view uid) const;

private:
    std::shared_mutex& HoldOf(std::string_view uid) const;
    std::string IssueToken(const std::string& uid);  // caller holds the lock, inside a transaction

    mutable std::mutex mutex_;
    sqlite3* db_ = nullptr;
    mutable std::array<std::shared_mutex, 64> holds_;
};

// 32 random bytes from the system's generator, as lower-case hex.
std::string RandomSecret(std::size_t bytes = 32);
// 28 characters of A-Z, a-z and 0-9: a database path segment.
std::string RandomUserId();
std::string Sha256Hex(std::string_view text);
// Bytes as lower-case hex.
std::string LowerHex(std::string_view bytes);

}  // namespace quabon::server
