#pragma once

#include <array>
#include <chrono>
#include <functional>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <shared_mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct sqlite3;

namespace quabon::server {

// A client's sign-in: its user id and the secret token it sends with every call, "<uid>.<secret>".
struct CloudSession {
    std::string uid;
    std::string token;
    bool anonymous = true;
};

// Cloud accounts in SQLite (accounts.db in the data folder, WAL): accounts, the hashes of their
// tokens (SHA-256; the tokens themselves are never stored) with the moment each expires, their
// social-network links and the social-network accounts whose connect reward was paid. Each change
// is one transaction. The live tokens are also kept in memory, so a call is checked without the
// database; a change reaches memory before it is answered, so a revoked or deleted token is
// refused from then on. Safe from any thread.
class AuthStore {
public:
    static constexpr const char* kFileName = "accounts.db";
    // A token lives this long from its last renewal (the game renews its own at every start).
    static constexpr std::chrono::seconds kTokenLife = std::chrono::hours(24 * 365);
    // An account's devices: past this many tokens, a new one replaces the least recently renewed.
    static constexpr std::size_t kMaxTokensPerAccount = 10;
    using Clock = std::chrono::system_clock;

    // `now` is the clock for expiry (a test's own, to see a token expire).
    explicit AuthStore(const std::filesystem::path& file, std::function<Clock::time_point()> now = Clock::now);  // throws std::runtime_error
    ~AuthStore();
    AuthStore(const AuthStore&) = delete;
    AuthStore& operator=(const AuthStore&) = delete;

    CloudSession CreateAnonymous();
    // The uid the token belongs to while it has not expired; the secret is compared in constant time.
    std::optional<std::string> Authenticate(std::string_view token) const;
    // Gives the token its whole life again; when it expires now, or nothing when it is not valid.
    std::optional<Clock::time_point> Renew(std::string_view token);
    // Ends the token (a sign-out); false when it was not valid.
    bool Revoke(std::string_view token);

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
    struct Token {
        std::string secret_hash;
        std::int64_t expires;  // seconds since the epoch
    };
    struct Presented {
        std::string uid;
        std::string secret_hash;
    };
    static std::optional<Presented> Parse(std::string_view token);
    std::int64_t Now() const;
    std::shared_mutex& HoldOf(std::string_view uid) const;
    // Caller holds mutex_, inside a transaction; the token reaches memory with Remember once committed.
    std::string IssueToken(const std::string& uid, Token& issued);
    void Remember(const std::string& uid, Token token);
    void SweepExpired();  // caller holds mutex_

    std::function<Clock::time_point()> now_;
    mutable std::mutex mutex_;  // the database
    sqlite3* db_ = nullptr;
    std::int64_t last_sweep_ = 0;
    mutable std::shared_mutex tokens_mutex_;
    std::unordered_map<std::string, std::vector<Token>> tokens_;  // by uid, live ones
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
