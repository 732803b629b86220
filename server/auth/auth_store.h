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

#include "server/store_db/store_db.h"

namespace quabon::server {

// A client's sign-in: its user id and the secret token it sends with every call, "<uid>.<secret>".
struct CloudSession {
    std::string uid;
    std::string token;
    bool anonymous = true;
};

// Cloud accounts in SQLite (accounts.db in the data folder, WAL) or PostgreSQL: accounts, the hashes of their
// tokens (SHA-256; the tokens themselves are never stored) with the moment each expires, their
// social-network links and the social-network accounts whose connect reward was paid. Each change
// is one transaction. The live tokens are also kept in memory, so a call is checked without the
// database; a change reaches memory before it is answered, so a revoked or deleted token is
// refused from then on. On PostgreSQL, shared by several processes, a token this process has not
// seen is looked up in the database, and each change of an account's tokens raises the account's id
// on kChannel in its own transaction: the other processes forget what they hold of it (Forget) and
// read it again when next asked. Safe from any thread.
class AuthStore {
public:
    static constexpr const char* kFileName = "accounts.db";
    // A token lives this long from its last renewal (the game renews its own at every start).
    static constexpr std::chrono::seconds kTokenLife = std::chrono::hours(24 * 365);
    // An account's devices: past this many tokens, a new one replaces the least recently renewed.
    static constexpr std::size_t kMaxTokensPerAccount = 10;
    using Clock = std::chrono::system_clock;

    // `now` is the clock for expiry (a test's own, to see a token expire).
    static constexpr const char* kChannel = "quabon_accounts";

    explicit AuthStore(const std::filesystem::path& file, std::function<Clock::time_point()> now = Clock::now);  // throws std::runtime_error
    // `news`, when set, marks a payload raised on kChannel as this process's (see pg::Bus).
    AuthStore(std::unique_ptr<StoreDb> db, std::function<std::string(std::string_view uid)> news,
              std::function<Clock::time_point()> now = Clock::now);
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
    // On PostgreSQL the deletion also holds the account in the database, where each write batch of
    // every process tries it shared and refuses the writes of an account held or gone.
    struct DeletionHold {
        std::unique_lock<std::shared_mutex> here;
        std::shared_ptr<void> everywhere;
    };
    std::shared_lock<std::shared_mutex> HoldForWrite(std::string_view uid) const;
    DeletionHold HoldForDeletion(std::string_view uid) const;

    // Another process changed the account's tokens: what this one holds of them is read again.
    void Forget(const std::string& uid);
    // The news may have been missed (the notifications' connection was lost): every token again.
    void ForgetAll();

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
    // Inside a transaction; the token reaches memory with Remember once committed.
    std::string IssueToken(StoreTransaction& transaction, const std::string& uid, Token& issued);
    void Remember(const std::string& uid, Token token) const;
    // Inside the transaction that changes the account's tokens: the other processes hear of it.
    void Announce(StoreTransaction& transaction, const std::string& uid) const;
    void SweepExpired();
    bool Shared() const { return db_->kind() == StoreDb::Kind::Postgres; }

    std::function<Clock::time_point()> now_;
    std::unique_ptr<StoreDb> db_;
    std::function<std::string(std::string_view)> news_;
    std::mutex sweep_mutex_;
    std::int64_t last_sweep_ = 0;
    mutable std::shared_mutex tokens_mutex_;
    mutable std::unordered_map<std::string, std::vector<Token>> tokens_;  // by uid, live ones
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
