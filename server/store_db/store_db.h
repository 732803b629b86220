#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace quabon::server {

// One value bound to a statement: NULL, text (any bytes) or a number. Values always travel apart
// from the SQL text.
using SqlValue = std::variant<std::nullptr_t, std::string, std::int64_t>;

// What a statement answered: its rows as text, and how many rows it changed.
struct SqlRows {
    std::vector<std::vector<std::optional<std::string>>> rows;
    std::int64_t affected = 0;

    bool empty() const { return rows.empty(); }
    std::size_t size() const { return rows.size(); }
    bool null(std::size_t row, std::size_t column) const { return !rows[row][column]; }
    const std::string& text(std::size_t row, std::size_t column) const;
    std::int64_t number(std::size_t row, std::size_t column) const;
};

class StoreTransaction {
public:
    virtual ~StoreTransaction() = default;
    virtual SqlRows Run(std::string_view sql, std::initializer_list<SqlValue> params = {}) = 0;
};

// The database of the server's account stores (accounts, invitations, the social network, analytics):
// a SQLite file of the data folder, or PostgreSQL shared by every server process. The stores speak
// the SQL both understand: parameters $1, $2, ...; "ON CONFLICT DO NOTHING"; each keeps a schema for
// each kind. A transaction runs whole or not at all, as if alone (PostgreSQL: SERIALIZABLE, run again
// from the start when it lost a race, so its body only reads and writes through it). Safe from any
// thread. Failures throw std::runtime_error.
class StoreDb {
public:
    enum class Kind { Sqlite, Postgres };
    virtual ~StoreDb() = default;
    virtual Kind kind() const = 0;
    // Schema text, several statements, once at the start (on PostgreSQL under a lock, so two
    // processes that start at once do not create a table twice).
    virtual void Exec(std::string_view sql) = 0;
    // One statement on its own.
    virtual SqlRows Run(std::string_view sql, std::initializer_list<SqlValue> params = {}) = 0;
    virtual void InTransaction(const std::function<void(StoreTransaction&)>& body) = 0;
    // Holds the account against its own writes in every process on the database until the answer
    // is dropped; nothing where only one process has the database.
    virtual std::shared_ptr<void> HoldAccountAlone(const std::string&) { return nullptr; }

    // InTransaction, answering what the body answers.
    template <class Body>
    auto Transaction(Body body) -> decltype(body(std::declval<StoreTransaction&>())) {
        using Answer = decltype(body(std::declval<StoreTransaction&>()));
        if constexpr (std::is_void_v<Answer>) {
            InTransaction(body);
        } else {
            std::optional<Answer> answer;
            InTransaction([&](StoreTransaction& transaction) { answer.emplace(body(transaction)); });
            return std::move(*answer);
        }
    }
};

}  // namespace quabon::server
