/*
 * Runs the stores' SQL on a fixed set of PostgreSQL connections, each guarded by its own mutex. A
 * thread is tied to one of them, and both single statements and transactions go through RunOn,
 * which converts parameters and rows. Work that creates schemas or tables takes one advisory lock,
 * so servers starting together take turns.
 */
#include "server/store_db/pg_store_db.h"

#include <libpq-fe.h>

#include <atomic>

namespace quabon::server {
namespace {

// Values that are neither text nor integer are bound as NULL. Columns come back as text, integer
// ones too.
SqlRows RunOn(pg::Connection& connection, std::string_view sql, std::initializer_list<SqlValue> params) {
    std::vector<pg::Param> bound;
    bound.reserve(params.size());
    for (const SqlValue& value : params) {
        if (const auto* text = std::get_if<std::string>(&value)) bound.emplace_back(*text);
        else if (const auto* n = std::get_if<std::int64_t>(&value)) bound.emplace_back(*n);
        else bound.emplace_back(nullptr);
    }
    pg::Rows answered = connection.Run(sql, bound);
    SqlRows rows;
    rows.affected = answered.affected();
    for (int r = 0; r < answered.size(); ++r) {
        auto& row = rows.rows.emplace_back();
        for (int c = 0; c < answered.columns(); ++c) {
            if (answered.null(r, c)) row.emplace_back();
            else row.emplace_back(answered.text(r, c));
        }
    }
    return rows;
}

}  // namespace

PgStoreDb::PgStoreDb(const std::string& url, std::size_t connections, const std::string& schema) : url_(url) {
    // The schema is made before the first connection looks in it (a schema that does not exist yet
    // is passed over by the search path, and the tables would land in public).
    std::string on_connect;
    if (!schema.empty()) {
        pg::Connection first(url);
        // libpq allocates the quoted name, so it is copied and then released with PQfreemem.
        char* quoted = PQescapeIdentifier(first.raw(), schema.data(), schema.size());
        if (!quoted) throw std::runtime_error("postgresql: a bad schema name");
        std::string name = quoted;
        PQfreemem(quoted);
        pg::InTransaction(first, [&] {
            first.Exec("SELECT pg_advisory_xact_lock(7301, 1)");
            first.Exec("CREATE SCHEMA IF NOT EXISTS " + name);
        });
        on_connect = "SET search_path TO " + name + ", public";
    }
    // There must be at least one connection, as SlotOfThread divides by their number.
    for (std::size_t i = 0; i < connections; ++i) {
        auto slot = std::make_unique<Slot>();
        slot->connection = std::make_unique<pg::Connection>(url, on_connect);
        slots_.push_back(std::move(slot));
    }
}

// Threads are numbered at their first call. With 4 connections, threads 1 and 5 share slot 1 and
// wait for each other there.
PgStoreDb::Slot& PgStoreDb::SlotOfThread() {
    static std::atomic<std::size_t> next{0};
    thread_local std::size_t mine = next++;
    return *slots_[mine % slots_.size()];
}

void PgStoreDb::Exec(std::string_view sql) {
    WithConnection([&](pg::Connection& connection) {
        pg::InTransaction(connection, [&] {
            connection.Exec("SELECT pg_advisory_xact_lock(7301, 1)");
            connection.Exec(sql);
        });
    });
}

SqlRows PgStoreDb::Run(std::string_view sql, std::initializer_list<SqlValue> params) {
    return WithConnection([&](pg::Connection& connection) { return RunOn(connection, sql, params); });
}

// The body must use the transaction it is given. Calling Run on the store itself would lock the
// same slot's mutex again on this thread and hang.
void PgStoreDb::InTransaction(const std::function<void(StoreTransaction&)>& body) {
    struct Within final : StoreTransaction {
        pg::Connection& connection;
        explicit Within(pg::Connection& on) : connection(on) {}
        SqlRows Run(std::string_view sql, std::initializer_list<SqlValue> params) override { return RunOn(connection, sql, params); }
    };
    WithConnection([&](pg::Connection& connection) {
        Within within(connection);
        pg::InTransaction(connection, [&] { body(within); });
    });
}

std::shared_ptr<void> PgStoreDb::HoldAccountAlone(const std::string& uid) {
    auto connection = std::make_shared<pg::Connection>(url_);
    // Without an open transaction the lock would end with the statement that takes it. Two uids
    // with the same hash share a lock and merely wait for each other.
    connection->Exec("BEGIN");
    connection->Run("SELECT pg_advisory_xact_lock($1::int, hashtext($2))", {pg::kAccountLocks, uid});
    // Dropped, the connection closes: its transaction ends, and the lock with it.
    return connection;
}

}  // namespace quabon::server
