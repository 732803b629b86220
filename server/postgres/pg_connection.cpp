/*
 * Wraps libpq so that a failed call surfaces as an Error with its SQLSTATE, and each result is
 * freed by the Rows that owns it. Run, Exec and Listen end in Checked, which either gives the
 * result to a Rows or passes it to Fail, which clears it and throws. Reset opens the session and
 * empties the map of prepared names; Run fills that map again as statements come. A connection
 * that breaks later stays in conn_ until Reset replaces it.
 */
#include "server/postgres/pg_connection.h"

#include <libpq-fe.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <random>
#include <thread>

namespace quabon::server::pg {
namespace {

// Empty when there is no result or the server gave no state; Fail then looks at the connection
// itself to choose one.
std::string StateOf(const PGresult* result) {
    const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    return state ? state : "";
}

// The server's message without the trailing newline libpq keeps.
std::string Trimmed(const char* message) {
    std::string text = message ? message : "";
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
}

}  // namespace

// Inside quotes only a quote or a backslash needs escaping: the elements a,b and x"y give
// {"a,b","x\"y"}, and no elements give {}. Quoting also keeps the text NULL from being read as a
// null element.
std::string ArrayOf(const std::vector<std::string>& elements) {
    std::string literal = "{";
    for (const std::string& element : elements) {
        // An empty element still leaves its two quotes behind the brace, so the length tells
        // correctly whether a comma is due.
        if (literal.size() > 1) literal += ',';
        literal += '"';
        for (char c : element) {
            if (c == '"' || c == '\\') literal += '\\';
            literal += c;
        }
        literal += '"';
    }
    return literal + "}";
}

void BackOff(int attempt) {
    thread_local std::minstd_rand random(std::random_device{}());
    // In microseconds: attempt 1 waits up to 500, attempt 3 up to 1500, and from attempt 20 on the
    // ceiling stays at 10000, which is 10 ms.
    int most = std::min(attempt, 20) * 500;
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, most)(random)));
}

Rows::Rows(pg_result* result) : result_(result) {}
Rows::~Rows() { PQclear(result_); }
int Rows::size() const { return PQntuples(result_); }
int Rows::columns() const { return PQnfields(result_); }

std::int64_t Rows::affected() const {
    const char* count = PQcmdTuples(result_);
    std::int64_t n = 0;
    // libpq gives an empty string for a statement that counts no rows, which leaves 0.
    if (count && *count) std::from_chars(count, count + std::char_traits<char>::length(count), n);
    return n;
}

bool Rows::null(int row, int column) const { return PQgetisnull(result_, row, column) != 0; }

// Points into the result, so it must not be used after this Rows is gone. NULL reads as empty text
// too; only null() tells them apart.
std::string_view Rows::view(int row, int column) const {
    return std::string_view(PQgetvalue(result_, row, column), static_cast<std::size_t>(PQgetlength(result_, row, column)));
}

// NULL, text that does not start with a number and a value beyond 64 bits all give 0.
std::int64_t Rows::number(int row, int column) const {
    std::string_view text = view(row, column);
    std::int64_t n = 0;
    std::from_chars(text.data(), text.data() + text.size(), n);
    return n;
}

Connection::Connection(const std::string& url, std::string on_connect) : url_(url), on_connect_(std::move(on_connect)) { Reset(); }

Connection::~Connection() { PQfinish(conn_); }

void Connection::Reset() {
    PQfinish(conn_);
    // Prepared statements belong to the session that just ended; a name kept here would make Run
    // execute a statement the new session does not have.
    prepared_.clear();
    conn_ = PQconnectdb(url_.c_str());
    if (!conn_ || PQstatus(conn_) != CONNECTION_OK) {
        std::string message = conn_ ? Trimmed(PQerrorMessage(conn_)) : "out of memory";
        PQfinish(conn_);
        // Keeps the destructor or a later Reset from finishing the same connection twice, and
        // makes Run and Exec report that they are not connected.
        conn_ = nullptr;
        throw Error("postgresql: cannot connect: " + message, "08006");
    }
    // Notices (a table that already exists) are no news for the log.
    PQsetNoticeProcessor(conn_, [](void*, const char*) {}, nullptr);
    if (!on_connect_.empty()) Exec(on_connect_);
}

bool Connection::ok() const { return conn_ && PQstatus(conn_) == CONNECTION_OK; }

void Connection::Fail(const std::string& what, pg_result* result) {
    std::string state = StateOf(result);
    std::string message = result ? Trimmed(PQresultErrorMessage(result)) : "";
    if (message.empty() && conn_) message = Trimmed(PQerrorMessage(conn_));
    // State and message are copies by now; the texts libpq returned live inside the result and go
    // with it.
    PQclear(result);
    // A connection that broke says so with no state: the caller may connect again.
    if (state.empty() && !ok()) state = "08006";
    throw Error("postgresql: " + what + ": " + message, state);
}

// Takes ownership of the result either way. A null result, as libpq gives when it runs out of
// memory, counts as a fatal error, and the message quotes at most the first 60 bytes of the SQL.
Rows Connection::Checked(pg_result* result, std::string_view sql) {
    ExecStatusType status = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) Fail(std::string(sql.substr(0, 60)), result);
    return Rows(result);
}

Rows Connection::Run(std::string_view sql, std::initializer_list<Param> params) {
    return Run(sql, std::vector<Param>(params));
}

Rows Connection::Run(std::string_view sql, const std::vector<Param>& params) {
    if (!conn_) Fail("not connected");
    std::string text(sql);
    auto it = prepared_.find(text);
    if (it == prepared_.end()) {
        // Names run q0, q1 and so on. They do not repeat within a session because entries leave
        // the map only when Reset clears it, and a failed prepare throws before the map grows.
        std::string name = "q" + std::to_string(prepared_.size());
        pg_result* prepared = PQprepare(conn_, name.c_str(), text.c_str(), 0, nullptr);
        Checked(prepared, sql);
        it = prepared_.emplace(std::move(text), std::move(name)).first;
    }
    std::vector<const char*> values;
    values.reserve(params.size());
    // The pointers borrow from params, which outlives the call; a null pointer is sent as SQL
    // NULL.
    for (const Param& param : params) values.push_back(param.text() ? param.text()->c_str() : nullptr);
    return Checked(PQexecPrepared(conn_, it->second.c_str(), static_cast<int>(values.size()), values.data(), nullptr, nullptr, 0),
                   sql);
}

void Connection::Exec(std::string_view sql) {
    if (!conn_) Fail("not connected");
    std::string text(sql);
    // PQexec needs a terminated string, which a view does not promise, hence the copy.
    Checked(PQexec(conn_, text.c_str()), sql);
}

void Connection::Listen(std::string_view channel) {
    if (!conn_) Fail("not connected");
    // LISTEN takes no bound parameter, so the name is quoted as an identifier, which also
    // preserves its upper and lower case.
    char* quoted = PQescapeIdentifier(conn_, channel.data(), channel.size());
    if (!quoted) Fail("listen");
    std::string sql = std::string("LISTEN ") + quoted;
    PQfreemem(quoted);
    Exec(sql);
}

int Connection::socket() const { return conn_ ? PQsocket(conn_) : -1; }

std::vector<Connection::Notification> Connection::TakeNotifications() {
    // Reads what has arrived without waiting for more; PQnotifies only hands out what was read
    // here.
    if (!conn_ || PQconsumeInput(conn_) == 0) Fail("notifications");
    std::vector<Notification> taken;
    while (PGnotify* notify = PQnotifies(conn_)) {
        taken.push_back(Notification{notify->relname, notify->extra ? notify->extra : ""});
        PQfreemem(notify);
    }
    return taken;
}

}  // namespace quabon::server::pg
