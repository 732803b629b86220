/*
 * Turns JSON trees into one SQLite row per leaf and builds them back from a range of rows. A write
 * flattens the value, then in_transaction() runs the deletes, inserts and version stamp either in
 * a transaction of their own or in the open batch. Reads step through a prepared statement and
 * pass rows to NodeAssembly, a visitor or a small result object. The prepared statements are
 * shared by all calls on the connection, so one kind of statement can serve only one use at a
 * time. The in-memory version moves forward only when a commit succeeds.
 */
#include "services/cloud/node_table.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

namespace services {
namespace {

using Leaves = NodeLeaves;

// Reads the connection's latest message, so call it before any other SQLite call can replace that
// message.
platform::Error sqlite_error(sqlite3* db, const char* what) {
    return platform::Error{std::string("cloud database: ") + what + ": " + sqlite3_errmsg(db)};
}

// Rows strictly below `path` sort between path + "/" and path + "0" ("0" follows "/" in ASCII), which
// needs no LIKE pattern and so no escaping of "_" in names.

}  // namespace

// Recurses to the leaves and appends them to `out`. At path "a", {"b":1,"c":[true,null]} gives
// ("a/b","1") and ("a/c/0","true"); the null, like an empty object or array, leaves no row. On an
// error `out` may already hold some leaves, so callers drop it.
platform::Status flatten_node(const nlohmann::json& value, const std::string& path, Leaves& out) {
    if (value.is_null()) return {};
    if (value.is_object()) {
        for (const auto& [key, child] : value.items()) {
            if (!DatabasePath::valid_segment(key))
                return platform::Error{"cloud database: member name \"" + key.substr(0, 200) + "\" is not allowed"};
            if (auto status = flatten_node(child, path + "/" + key, out); !status) return status;
        }
        return {};
    }
    if (value.is_array()) {
        for (std::size_t i = 0; i < value.size(); ++i)
            if (auto status = flatten_node(value[i], path + "/" + std::to_string(i), out); !status) return status;
        return {};
    }
    // With the replace handler, invalid UTF-8 in a string becomes a replacement character; the
    // default handler would throw here.
    out.emplace_back(path, value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    return {};
}

// The row must lie at or below path_, because only lengths are compared. For path "a" and row
// "a/c/0", `rest` is "c/0", and the loop steps into member "c", then "0", creating objects on the
// way.
bool NodeAssembly::add(std::string_view row_path, std::string_view json_text) {
    auto leaf = nlohmann::json::parse(json_text, nullptr, false);
    if (leaf.is_discarded()) return false;
    // Once the path's own row has been seen, it is the whole node, and later rows are only checked
    // for readable JSON.
    if (whole_) return true;
    if (row_path.size() == path_.text().size()) {
        node_ = std::move(leaf);
        whole_ = true;
        return true;
    }
    nlohmann::json* at = &node_;
    std::string_view rest = row_path.substr(path_.text().size() + 1);
    while (true) {
        std::size_t slash = rest.find('/');
        std::string key(rest.substr(0, slash));
        // A fresh member is null and becomes an object here; a plain value in the way is replaced
        // as well.
        if (!at->is_object()) *at = nlohmann::json::object();
        at = &(*at)[key];
        if (slash == std::string_view::npos) break;
        rest.remove_prefix(slash + 1);
    }
    *at = std::move(leaf);
    return true;
}

// Every statement the table runs, in the order of NodeTable::Sql.
enum class NodeTable::Sql : std::size_t {
    ReadSubtree, LeavesBelow, LeafAt, AnyInSubtree, EraseSubtree, EraseLeaf, InsertLeaf, Stamp, VersionBelow, VersionAt,
    Begin, Commit, Rollback, Count
};

namespace {

// Indexed by Sql, so both lists must change together: the static_assert in the constructor
// compares their lengths, not their order. In the path queries ?1 is the path itself and ?2 and ?3
// bound the rows below it, while the insert and the stamp use ?2 for their value.
constexpr const char* kSqlText[] = {
    "SELECT path, value FROM nodes WHERE (path = ?1 OR (path > ?2 AND path < ?3))",
    "SELECT path, value FROM nodes WHERE path > ?2 AND path < ?3",
    "SELECT value FROM nodes WHERE path = ?1",
    "SELECT 1 FROM nodes WHERE (path = ?1 OR (path > ?2 AND path < ?3)) LIMIT 1",
    "DELETE FROM nodes WHERE (path = ?1 OR (path > ?2 AND path < ?3))",
    "DELETE FROM nodes WHERE path = ?1",
    "INSERT INTO nodes(path, value) VALUES (?1, ?2)",
    "INSERT INTO versions(path, seq) VALUES (?1, ?2) ON CONFLICT(path) DO UPDATE SET seq = ?2",
    "SELECT max(seq) FROM versions WHERE path > ?2 AND path < ?3",
    "SELECT seq FROM versions WHERE path = ?1",
    "BEGIN IMMEDIATE",
    "COMMIT",
    "ROLLBACK",
};

}  // namespace

// One use of a prepared statement: reset, with its bindings cleared, on every way out.
class NodeTable::Statement {
public:
    explicit Statement(sqlite3_stmt* stmt) : stmt_(stmt) {}
    ~Statement() {
        if (stmt_) {
            sqlite3_reset(stmt_);
            sqlite3_clear_bindings(stmt_);
        }
    }
    // A copy would reset the same handle twice, possibly in the middle of a later use. statement()
    // can still return one by value, since C++17 builds it directly in the caller.
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    bool ok() const { return stmt_ != nullptr; }
    void bind(int index, const std::string& text) {
        // SQLITE_TRANSIENT makes SQLite copy the text, which is needed because bind_subtree()
        // passes temporary strings.
        sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    void bind(int index, std::uint64_t value) { sqlite3_bind_int64(stmt_, index, static_cast<sqlite3_int64>(value)); }
    // For "a" the bounds are "a/" and "a0": "a/b" falls between them, while "a-b" sorts before and
    // "ab" after. Statements that use only ?2 and ?3 still accept index 1, because SQLite counts
    // parameters up to the highest number.
    void bind_subtree(const DatabasePath& path) {
        bind(1, path.text());
        bind(2, path.text() + "/");
        bind(3, path.text() + "0");
    }
    int step() { return sqlite3_step(stmt_); }
    std::string column(int index) const { return std::string(view(index)); }
    // The view points into SQLite's memory and ends with the next step or reset, so keep a copy if
    // it must last longer. NULL gives an empty view.
    std::string_view view(int index) const {
        auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, index));
        return text ? std::string_view(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, index))) : std::string_view();
    }
    std::uint64_t number(int index) const { return static_cast<std::uint64_t>(sqlite3_column_int64(stmt_, index)); }

private:
    sqlite3_stmt* stmt_;
};

NodeTable::NodeTable(sqlite3* db) : db_(db), prepared_(static_cast<std::size_t>(Sql::Count), nullptr) {
    static_assert(std::size(kSqlText) == static_cast<std::size_t>(Sql::Count));
}

// Prepares on first use and keeps the handle in its slot. After a failure the slot stays null, so
// the caller sees ok() false and the next call tries again.
NodeTable::Statement NodeTable::statement(Sql which) const {
    sqlite3_stmt*& stmt = prepared_[static_cast<std::size_t>(which)];
    if (!stmt && sqlite3_prepare_v3(db_, kSqlText[static_cast<std::size_t>(which)], -1, SQLITE_PREPARE_PERSISTENT, &stmt,
                                    nullptr) != SQLITE_OK)
        stmt = nullptr;
    return Statement(stmt);
}

platform::Result<std::unique_ptr<NodeTable>> NodeTable::open(const std::filesystem::path& file, Sync sync, Access access,
                                                            Checkpoints checkpoints) {
    sqlite3* db = nullptr;
    int flags = SQLITE_OPEN_NOMUTEX | (access == Access::Read ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    // SQLite usually sets the handle even when opening fails, so the message is read from it first
    // and then it is closed.
    if (sqlite3_open_v2(file.string().c_str(), &db, flags, nullptr) != SQLITE_OK) {
        platform::Error error = sqlite_error(db, "open");
        sqlite3_close(db);
        return error;
    }
    // From here the table owns the connection, and each early return closes it.
    std::unique_ptr<NodeTable> table(new NodeTable(db));
    // Set before the first statement, so that the setup below also waits up to 5 seconds for a
    // lock.
    sqlite3_busy_timeout(db, 5000);
    // A reader creates no tables and leaves version_ at 0; version_of() still works, as it queries
    // the versions table.
    if (access == Access::Read) return table;
    if (auto status = table->exec("PRAGMA journal_mode=WAL"); !status) return status.error();
    if (auto status = table->exec(sync == Sync::Full ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL"); !status)
        return status.error();
    if (checkpoints == Checkpoints::Apart)
        if (auto status = table->exec("PRAGMA wal_autocheckpoint=0"); !status) return status.error();
    if (auto status = table->exec("CREATE TABLE IF NOT EXISTS nodes(path TEXT PRIMARY KEY, value TEXT NOT NULL) WITHOUT ROWID");
        !status)
        return status.error();
    if (auto status = table->exec("CREATE TABLE IF NOT EXISTS versions(path TEXT PRIMARY KEY, seq INTEGER NOT NULL) WITHOUT ROWID");
        !status)
        return status.error();
    {
        sqlite3_stmt* stmt = nullptr;
        // Continues the sequence across runs. A stamp is only ever overwritten by a higher one, so
        // the maximum is the last committed change; an empty table gives NULL, read as 0.
        if (sqlite3_prepare_v2(db, "SELECT max(seq) FROM versions", -1, &stmt, nullptr) != SQLITE_OK) return sqlite_error(db, "open");
        bool ok = sqlite3_step(stmt) == SQLITE_ROW;
        table->version_ = static_cast<std::uint64_t>(sqlite3_column_int64(stmt, 0));
        sqlite3_finalize(stmt);
        if (!ok) return sqlite_error(db, "open");
    }
    return table;
}

NodeTable::~NodeTable() {
    // Statements must be finalized first, or sqlite3_close() refuses with SQLITE_BUSY and the
    // connection stays open. Unused slots are null, which finalize ignores.
    for (sqlite3_stmt* stmt : prepared_) sqlite3_finalize(stmt);
    sqlite3_close(db_);
}

platform::Status NodeTable::checkpoint() {
    int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    // Busy is no failure: whatever could not be copied stays in the WAL for a later checkpoint.
    if (rc != SQLITE_OK && rc != SQLITE_BUSY) return sqlite_error(db_, "checkpoint");
    return {};
}

platform::Status NodeTable::exec(const char* sql) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) return sqlite_error(db_, sql);
    return {};
}

platform::Result<nlohmann::json> NodeTable::read(const DatabasePath& path) const {
    Statement select = statement(Sql::ReadSubtree);
    if (!select.ok()) return sqlite_error(db_, "read");
    select.bind_subtree(path);
    NodeAssembly node(path);
    int rc;
    while ((rc = select.step()) == SQLITE_ROW)
        if (!node.add(select.view(0), select.view(1)))
            return platform::Error{"cloud database: unreadable value at " + std::string(select.view(0))};
    // The loop also ends on an error, and then the partly built node must not be returned as if
    // complete.
    if (rc != SQLITE_DONE) return sqlite_error(db_, "read");
    return node.take();
}

platform::Result<std::optional<nlohmann::json>> NodeTable::read_leaves(const DatabasePath& path,
                                                                      std::initializer_list<std::string_view> names) const {
    {
        // Tells a missing node from one that merely lacks the named leaves. If only "a/b/c" is
        // stored, asking "a" for "b" gives an empty object, not nothing.
        Statement any = statement(Sql::AnyInSubtree);
        if (!any.ok()) return sqlite_error(db_, "read");
        any.bind_subtree(path);
        int rc = any.step();
        if (rc == SQLITE_DONE) return std::optional<nlohmann::json>();
        if (rc != SQLITE_ROW) return sqlite_error(db_, "read");
    }
    nlohmann::json found = nlohmann::json::object();
    for (std::string_view name : names) {
        Statement leaf = statement(Sql::LeafAt);
        if (!leaf.ok()) return sqlite_error(db_, "read");
        leaf.bind(1, path.text() + "/" + std::string(name));
        int rc = leaf.step();
        if (rc == SQLITE_ROW) {
            auto value = nlohmann::json::parse(leaf.view(0), nullptr, false);
            if (value.is_discarded()) return platform::Error{"cloud database: unreadable value at " + path.text() + "/" + std::string(name)};
            found[std::string(name)] = std::move(value);
        } else if (rc != SQLITE_DONE) {
            return sqlite_error(db_, "read");
        }
    }
    return std::optional<nlohmann::json>(std::move(found));
}

platform::Status NodeTable::for_each_leaf(
    const DatabasePath& path, const std::function<void(std::string_view path, std::string_view value)>& visit) const {
    // The statement stays in use while `visit` runs, so the visitor must not call for_each_leaf()
    // on this table. The views it receives last only for that call.
    Statement select = statement(Sql::LeavesBelow);
    if (!select.ok()) return sqlite_error(db_, "read");
    select.bind_subtree(path);
    int rc;
    while ((rc = select.step()) == SQLITE_ROW) visit(select.view(0), select.view(1));
    if (rc != SQLITE_DONE) return sqlite_error(db_, "read");
    return {};
}

platform::Status NodeTable::erase_in_transaction(const DatabasePath& path) {
    Statement erase = statement(Sql::EraseSubtree);
    if (!erase.ok()) return sqlite_error(db_, "remove");
    erase.bind_subtree(path);
    if (erase.step() != SQLITE_DONE) return sqlite_error(db_, "remove");
    return {};
}

platform::Status NodeTable::insert_leaf(const std::string& path, const std::string& value) {
    Statement insert = statement(Sql::InsertLeaf);
    if (!insert.ok()) return sqlite_error(db_, "write");
    insert.bind(1, path);
    insert.bind(2, value);
    if (insert.step() != SQLITE_DONE) return sqlite_error(db_, "write");
    return {};
}

// Needs an open transaction, since a failure midway leaves the old rows deleted and only a
// rollback restores them. The erase must come first because the insert is a plain INSERT, which
// fails on a path that still has a row.
platform::Status NodeTable::replace_in_transaction(const DatabasePath& path, const nlohmann::json& value) {
    Leaves leaves;
    if (auto status = flatten_node(value, path.text(), leaves); !status) return status;
    platform::Status status = erase_in_transaction(path);
    // A leaf higher up would hide the new node: the new value replaces it.
    std::string ancestor;
    auto segments = path.segments();
    // For "a/b/c" this clears rows at "a" and "a/b"; the last segment was handled by the subtree
    // erase. With no leaves to insert, nothing would be hidden, so the ancestors stay.
    for (std::size_t i = 0; status && !leaves.empty() && i + 1 < segments.size(); ++i) {
        if (i) ancestor += '/';
        ancestor += segments[i];
        Statement erase = statement(Sql::EraseLeaf);
        if (!erase.ok()) {
            status = sqlite_error(db_, "write");
            break;
        }
        erase.bind(1, ancestor);
        if (erase.step() != SQLITE_DONE) status = sqlite_error(db_, "write");
    }
    for (std::size_t i = 0; status && i < leaves.size(); ++i) status = insert_leaf(leaves[i].first, leaves[i].second);
    return status;
}

// Keeps one row per path, overwritten by each later change. Erasing a node leaves its stamp in
// place, which is how a removal stays visible to version_of().
platform::Status NodeTable::stamp(const std::string& path, std::uint64_t seq) {
    Statement upsert = statement(Sql::Stamp);
    if (!upsert.ok()) return sqlite_error(db_, "version");
    upsert.bind(1, path);
    upsert.bind(2, seq);
    if (upsert.step() != SQLITE_DONE) return sqlite_error(db_, "version");
    return {};
}

platform::Status NodeTable::begin_batch() {
    // BEGIN IMMEDIATE takes the write lock now, so waiting for another writer happens here and not
    // halfway through the changes.
    Statement begin = statement(Sql::Begin);
    if (!begin.ok() || begin.step() != SQLITE_DONE) return sqlite_error(db_, "begin");
    in_batch_ = true;
    batch_version_ = version_;
    return {};
}

platform::Status NodeTable::commit_batch() {
    Statement commit = statement(Sql::Commit);
    if (!commit.ok() || commit.step() != SQLITE_DONE) {
        // Taken before the rollback, which would replace the connection's message.
        platform::Error error = sqlite_error(db_, "commit");
        roll_back_batch();
        return error;
    }
    in_batch_ = false;
    version_ = batch_version_;
    return {};
}

void NodeTable::roll_back_batch() {
    // SQLite ends the transaction by itself after some errors, and a ROLLBACK would then fail;
    // autocommit is 0 only while one is still open.
    if (sqlite3_get_autocommit(db_) == 0) {
        Statement rollback = statement(Sql::Rollback);
        if (rollback.ok()) rollback.step();
    }
    in_batch_ = false;
}

// Inside a batch a failure is only returned: the caller must roll the batch back, as the change
// may be half done. Otherwise this commits or rolls back itself.
platform::Status NodeTable::in_transaction(const std::function<platform::Status(std::uint64_t version)>& change) {
    bool own = !in_batch_;
    if (own)
        if (auto status = begin_batch(); !status) return status;
    // From version 7, three changes in a batch get 8, 9 and 10, and the commit sets version_ to
    // 10. After a rollback version_ is still 7, so the numbers are used again.
    platform::Status status = change(++batch_version_);
    if (!own) return status;
    if (!status) {
        roll_back_batch();
        return status;
    }
    return commit_batch();
}

platform::Status NodeTable::write(const DatabasePath& path, const nlohmann::json& value) {
    Leaves checked;
    // Checking names first means a bad value takes no lock and no version, and leaves an open
    // batch unchanged.
    if (auto status = flatten_node(value, path.text(), checked); !status) return status;
    return in_transaction([&](std::uint64_t version) {
        platform::Status status = replace_in_transaction(path, value);
        if (status) status = stamp(path.text(), version);
        return status;
    });
}

// Every child is checked before the first one is written. All children share one version, but each
// is stamped at its own path, so siblings that were not named keep their version.
platform::Status NodeTable::update(const DatabasePath& path, const nlohmann::json& children) {
    if (!children.is_object()) return platform::Error{"cloud database: an update must be an object"};
    std::vector<DatabasePath> child_paths;
    for (const auto& [key, child] : children.items()) {
        auto child_path = DatabasePath::parse(path.text() + "/" + key);
        if (!child_path)
            return platform::Error{"cloud database: member name \"" + key.substr(0, 200) + "\" is not allowed"};
        Leaves checked;
        if (auto status = flatten_node(child, child_path->text(), checked); !status) return status;
        child_paths.push_back(std::move(*child_path));
    }
    return in_transaction([&](std::uint64_t version) {
        platform::Status status;
        std::size_t i = 0;
        for (const auto& [key, child] : children.items()) {
            if (!status) break;
            // Index i matches the child because `children` is unchanged since child_paths was
            // filled in the same iteration order.
            status = replace_in_transaction(child_paths[i], child);
            if (status) status = stamp(child_paths[i].text(), version);
            ++i;
        }
        return status;
    });
}

platform::Status NodeTable::erase(const DatabasePath& path) {
    return in_transaction([&](std::uint64_t version) {
        platform::Status status = erase_in_transaction(path);
        if (status) status = stamp(path.text(), version);
        return status;
    });
}

// Takes the highest stamp below, at and above the path. Ancestors count because writing "a" stamps
// only "a" although it replaces "a/b" too: with "a" at 9 and "a/b" at 4, the answer for "a/b" is
// 9.
platform::Result<std::uint64_t> NodeTable::version_of(const DatabasePath& path) const {
    std::uint64_t best = 0;
    {
        Statement below = statement(Sql::VersionBelow);
        if (!below.ok()) return sqlite_error(db_, "version");
        below.bind_subtree(path);
        // An aggregate returns a row even without matches; its NULL then reads as 0.
        if (below.step() != SQLITE_ROW) return sqlite_error(db_, "version");
        best = below.number(0);
    }
    std::string at;
    for (auto segment : path.segments()) {
        if (!at.empty()) at += '/';
        at += segment;
        Statement one = statement(Sql::VersionAt);
        if (!one.ok()) return sqlite_error(db_, "version");
        one.bind(1, at);
        int rc = one.step();
        if (rc == SQLITE_ROW) best = std::max<std::uint64_t>(best, one.number(0));
        else if (rc != SQLITE_DONE) return sqlite_error(db_, "version");
    }
    return best;
}

}  // namespace services
