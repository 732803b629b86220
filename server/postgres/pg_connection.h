#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

struct pg_conn;
struct pg_result;

namespace quabon::server::pg {

// A failed call, with the server's SQLSTATE when it gave one ("40001": the transaction lost a race).
class Error : public std::runtime_error {
public:
    Error(const std::string& message, std::string state) : std::runtime_error(message), state_(std::move(state)) {}
    const std::string& state() const { return state_; }
    // A serialization failure or a deadlock: the same transaction may succeed when run again.
    bool retryable() const { return state_ == "40001" || state_ == "40P01"; }

private:
    std::string state_;
};

// The lock class of an account held against its own writes in every process: the key is
// hashtext(uid). A deletion holds it alone; each write batch tries it shared.
inline constexpr int kAccountLocks = 7304;

// One parameter of a statement, always sent apart from the SQL text: text, a number, or NULL.
class Param {
public:
    Param(std::nullptr_t) {}
    Param(std::string_view text) : text_(std::string(text)) {}
    Param(const std::string& text) : text_(text) {}
    Param(const char* text) : text_(std::string(text)) {}
    Param(std::int64_t number) : text_(std::to_string(number)) {}
    Param(int number) : text_(std::to_string(number)) {}
    Param(std::uint64_t number) : text_(std::to_string(number)) {}
    Param(bool flag) : text_(flag ? "true" : "false") {}
    const std::optional<std::string>& text() const { return text_; }

private:
    std::optional<std::string> text_;
};

// A text[] parameter's value: each element quoted, so any text stays one element.
std::string ArrayOf(const std::vector<std::string>& elements);

// The rows a statement answered, as text.
class Rows {
public:
    explicit Rows(pg_result* result);
    ~Rows();
    Rows(Rows&& other) noexcept : result_(other.result_) { other.result_ = nullptr; }
    Rows& operator=(Rows&&) = delete;
    Rows(const Rows&) = delete;

    int size() const;
    int columns() const;
    bool empty() const { return size() == 0; }
    // The number of rows an INSERT, UPDATE or DELETE touched.
    std::int64_t affected() const;
    bool null(int row, int column) const;
    std::string_view view(int row, int column) const;
    std::string text(int row, int column) const { return std::string(view(row, column)); }
    std::int64_t number(int row, int column) const;

private:
    pg_result* result_;
};

// One connection to PostgreSQL (a postgresql:// URL or key=value string). Each statement is prepared
// once per connection, the first time its text is run, and its values are bound as parameters,
// never spliced into the SQL. Not thread-safe: one user at a time.
class Connection {
public:
    // `on_connect`: SQL run on every (re)connection, such as the schema the connection looks in.
    explicit Connection(const std::string& url, std::string on_connect = {});  // throws Error
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    Rows Run(std::string_view sql, std::initializer_list<Param> params = {});
    Rows Run(std::string_view sql, const std::vector<Param>& params);
    // Runs SQL text without parameters, several statements at once (schema, BEGIN, COMMIT).
    void Exec(std::string_view sql);

    // Whether the connection still answers; after a broken one, Reset() connects again.
    bool ok() const;
    void Reset();  // throws Error when the server cannot be reached

    // Notifications: the channel to hear, then the socket to wait on and what has arrived.
    void Listen(std::string_view channel);
    int socket() const;
    struct Notification {
        std::string channel;
        std::string payload;
    };
    // Reads what the socket holds; the notifications that came, oldest first. Throws when broken.
    std::vector<Notification> TakeNotifications();

    pg_conn* raw() { return conn_; }

private:
    [[noreturn]] void Fail(const std::string& what, pg_result* result = nullptr);
    Rows Checked(pg_result* result, std::string_view sql);

    std::string url_;
    std::string on_connect_;
    pg_conn* conn_ = nullptr;
    std::unordered_map<std::string, std::string> prepared_;  // SQL text -> statement name
};

// A short random pause before a lost transaction runs again, longer after each loss, so the
// transactions that collided do not collide again in step.
void BackOff(int attempt);

// Runs `body` inside a transaction (SERIALIZABLE: it behaves as if it ran alone), committed when it
// returns, rolled back when it throws; run again from the start when it lost a race to another
// transaction, so `body` must only read and write through the connection.
template <class Body>
auto InTransaction(Connection& connection, Body body) -> decltype(body()) {
    constexpr int kTries = 50;
    for (int attempt = 1;; ++attempt) {
        try {
            connection.Exec("BEGIN ISOLATION LEVEL SERIALIZABLE");
            if constexpr (std::is_void_v<decltype(body())>) {
                body();
                connection.Exec("COMMIT");
                return;
            } else {
                auto answer = body();
                connection.Exec("COMMIT");
                return answer;
            }
        } catch (const Error& error) {
            try {
                connection.Exec("ROLLBACK");
            } catch (const Error&) {
            }
            if (!error.retryable() || attempt == kTries) throw;
            BackOff(attempt);
        } catch (...) {
            try {
                connection.Exec("ROLLBACK");
            } catch (const Error&) {
            }
            throw;
        }
    }
}

}  // namespace quabon::server::pg
