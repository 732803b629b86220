#include "services/cloud/node_table.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

namespace services {
namespace {

using Leaves = std::vector<std::pair<std::string, std::string>>;

platform::Error sqlite_error(sqlite3* db, const char* what) {
    return platform::Error{std::string("cloud database: ") + what + ": " + sqlite3_errmsg(db)};
}

// One prepared statement, finalised on every path out.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { ok_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) == SQLITE_OK; }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    bool ok() const { return ok_; }
    void bind(int index, const std::string& text) {
        sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    int step() { return sqlite3_step(stmt_); }
    std::string column(int index) const {
        auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, index));
        return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, index))) : std::string();
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
    bool ok_ = false;
};

// Rows strictly below `path` sort between path + "/" and path + "0" ("0" follows "/" in ASCII), which
// needs no LIKE pattern and so no escaping of "_" in names.
constexpr const char* subtree_condition = "(path = ?1 OR (path > ?2 AND path < ?3))";

void bind_subtree(Statement& statement, const DatabasePath& path) {
    statement.bind(1, path.text());
    statement.bind(2, path.text() + "/");
    statement.bind(3, path.text() + "0");
}

platform::Status flatten(const nlohmann::json& value, const std::string& path, Leaves& out) {
    if (value.is_null()) return {};
    if (value.is_object()) {
        for (const auto& [key, child] : value.items()) {
            if (!DatabasePath::valid_segment(key))
                return platform::Error{"cloud database: member name \"" + key.substr(0, 200) + "\" is not allowed"};
            if (auto status = flatten(child, path + "/" + key, out); !status) return status;
        }
        return {};
    }
    if (value.is_array()) {
        for (std::size_t i = 0; i < value.size(); ++i)
            if (auto status = flatten(value[i], path + "/" + std::to_string(i), out); !status) return status;
        return {};
    }
    out.emplace_back(path, value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    return {};
}

}  // namespace

platform::Result<std::unique_ptr<NodeTable>> NodeTable::open(const std::filesystem::path& file, Sync sync) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        platform::Error error = sqlite_error(db, "open");
        sqlite3_close(db);
        return error;
    }
    std::unique_ptr<NodeTable> table(new NodeTable(db));
    if (auto status = table->exec("PRAGMA journal_mode=WAL"); !status) return status.error();
    if (auto status = table->exec(sync == Sync::Full ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL"); !status)
        return status.error();
    if (auto status = table->exec("CREATE TABLE IF NOT EXISTS nodes(path TEXT PRIMARY KEY, value TEXT NOT NULL) WITHOUT ROWID");
        !status)
        return status.error();
    if (auto status = table->exec("CREATE TABLE IF NOT EXISTS versions(path TEXT PRIMARY KEY, seq INTEGER NOT NULL) WITHOUT ROWID");
        !status)
        return status.error();
    Statement last(db, "SELECT max(seq) FROM versions");
    if (!last.ok() || last.step() != SQLITE_ROW) return sqlite_error(db, "open");
    table->version_ = std::strtoull(last.column(0).c_str(), nullptr, 10);
    return table;
}

NodeTable::~NodeTable() { sqlite3_close(db_); }

platform::Status NodeTable::exec(const char* sql) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) return sqlite_error(db_, sql);
    return {};
}

platform::Result<nlohmann::json> NodeTable::read(const DatabasePath& path) const {
    Statement select(db_, (std::string("SELECT path, value FROM nodes WHERE ") + subtree_condition).c_str());
    if (!select.ok()) return sqlite_error(db_, "read");
    bind_subtree(select, path);
    nlohmann::json node;  // null until a leaf turns up
    int rc;
    while ((rc = select.step()) == SQLITE_ROW) {
        std::string row_path = select.column(0);
        auto leaf = nlohmann::json::parse(select.column(1), nullptr, false);
        if (leaf.is_discarded()) return platform::Error{"cloud database: unreadable value at " + row_path};
        if (row_path.size() == path.text().size()) return leaf;
        nlohmann::json* at = &node;
        std::string_view rest = std::string_view(row_path).substr(path.text().size() + 1);
        while (true) {
            std::size_t slash = rest.find('/');
            std::string key(rest.substr(0, slash));
            if (!at->is_object()) *at = nlohmann::json::object();
            at = &(*at)[key];
            if (slash == std::string_view::npos) break;
            rest.remove_prefix(slash + 1);
        }
        *at = std::move(leaf);
    }
    if (rc != SQLITE_DONE) return sqlite_error(db_, "read");
    return node;
}

platform::Status NodeTable::for_each_leaf(
    const DatabasePath& path, const std::function<void(std::string_view path, std::string_view value)>& visit) const {
    Statement select(db_, "SELECT path, value FROM nodes WHERE path > ?2 AND path < ?3");
    if (!select.ok()) return sqlite_error(db_, "read");
    bind_subtree(select, path);
    int rc;
    while ((rc = select.step()) == SQLITE_ROW) visit(select.column(0), select.column(1));
    if (rc != SQLITE_DONE) return sqlite_error(db_, "read");
    return {};
}

platform::Status NodeTable::erase_in_transaction(const DatabasePath& path) {
    Statement erase(db_, (std::string("DELETE FROM nodes WHERE ") + subtree_condition).c_str());
    if (!erase.ok()) return sqlite_error(db_, "remove");
    bind_subtree(erase, path);
    if (erase.step() != SQLITE_DONE) return sqlite_error(db_, "remove");
    return {};
}

platform::Status NodeTable::insert_leaf(const std::string& path, const std::string& value) {
    Statement insert(db_, "INSERT INTO nodes(path, value) VALUES (?1, ?2)");
    if (!insert.ok()) return sqlite_error(db_, "write");
    insert.bind(1, path);
    insert.bind(2, value);
    if (insert.step() != SQLITE_DONE) return sqlite_error(db_, "write");
    return {};
}

platform::Status NodeTable::replace_in_transaction(const DatabasePath& path, const nlohmann::json& value) {
    Leaves leaves;
    if (auto status = flatten(value, path.text(), leaves); !status) return status;
    platform::Status status = erase_in_transaction(path);
    // A leaf higher up would hide the new node: the new value replaces it.
    std::string ancestor;
    auto segments = path.segments();
    for (std::size_t i = 0; status && !leaves.empty() && i + 1 < segments.size(); ++i) {
        if (i) ancestor += '/';
        ancestor += segments[i];
        Statement erase(db_, "DELETE FROM nodes WHERE path = ?1");
        erase.bind(1, ancestor);
        if (!erase.ok() || erase.step() != SQLITE_DONE) status = sqlite_error(db_, "write");
    }
    for (std::size_t i = 0; status && i < leaves.size(); ++i) status = insert_leaf(leaves[i].first, leaves[i].second);
    return status;
}

platform::Status NodeTable::stamp(const std::string& path, std::uint64_t seq) {
    Statement upsert(db_, "INSERT INTO versions(path, seq) VALUES (?1, ?2) ON CONFLICT(path) DO UPDATE SET seq = ?2");
    if (!upsert.ok()) return sqlite_error(db_, "version");
    upsert.bind(1, path);
    upsert.bind(2, std::to_string(seq));
    if (upsert.step() != SQLITE_DONE) return sqlite_error(db_, "version");
    return {};
}

platform::Status NodeTable::commit_or_roll_back(platform::Status status, std::uint64_t next_version) {
    if (status) status = exec("COMMIT");
    if (!status) {
        (void)exec("ROLLBACK");
        return status;
    }
    version_ = next_version;
    return status;
}

platform::Status NodeTable::write(const DatabasePath& path, const nlohmann::json& value) {
    Leaves checked;
    if (auto status = flatten(value, path.text(), checked); !status) return status;
    if (auto status = exec("BEGIN IMMEDIATE"); !status) return status;
    std::uint64_t next = version_ + 1;
    platform::Status status = replace_in_transaction(path, value);
    if (status) status = stamp(path.text(), next);
    return commit_or_roll_back(std::move(status), next);
}

platform::Status NodeTable::update(const DatabasePath& path, const nlohmann::json& children) {
    if (!children.is_object()) return platform::Error{"cloud database: an update must be an object"};
    std::vector<DatabasePath> child_paths;
    for (const auto& [key, child] : children.items()) {
        auto child_path = DatabasePath::parse(path.text() + "/" + key);
        if (!child_path)
            return platform::Error{"cloud database: member name \"" + key.substr(0, 200) + "\" is not allowed"};
        Leaves checked;
        if (auto status = flatten(child, child_path->text(), checked); !status) return status;
        child_paths.push_back(std::move(*child_path));
    }
    if (auto status = exec("BEGIN IMMEDIATE"); !status) return status;
    std::uint64_t next = version_ + 1;
    platform::Status status;
    std::size_t i = 0;
    for (const auto& [key, child] : children.items()) {
        if (!status) break;
        status = replace_in_transaction(child_paths[i], child);
        if (status) status = stamp(child_paths[i].text(), next);
        ++i;
    }
    return commit_or_roll_back(std::move(status), next);
}

platform::Status NodeTable::erase(const DatabasePath& path) {
    if (auto status = exec("BEGIN IMMEDIATE"); !status) return status;
    std::uint64_t next = version_ + 1;
    platform::Status status = erase_in_transaction(path);
    if (status) status = stamp(path.text(), next);
    return commit_or_roll_back(std::move(status), next);
}

platform::Result<std::uint64_t> NodeTable::version_of(const DatabasePath& path) const {
    std::uint64_t best = 0;
    {
        Statement below(db_, "SELECT max(seq) FROM versions WHERE path > ?1 AND path < ?2");
        if (!below.ok()) return sqlite_error(db_, "version");
        below.bind(1, path.text() + "/");
        below.bind(2, path.text() + "0");
        if (below.step() != SQLITE_ROW) return sqlite_error(db_, "version");
        best = std::strtoull(below.column(0).c_str(), nullptr, 10);
    }
    std::string at;
    for (auto segment : path.segments()) {
        if (!at.empty()) at += '/';
        at += segment;
        Statement one(db_, "SELECT seq FROM versions WHERE path = ?1");
        if (!one.ok()) return sqlite_error(db_, "version");
        one.bind(1, at);
        int rc = one.step();
        if (rc == SQLITE_ROW) best = std::max<std::uint64_t>(best, std::strtoull(one.column(0).c_str(), nullptr, 10));
        else if (rc != SQLITE_DONE) return sqlite_error(db_, "version");
    }
    return best;
}

}  // namespace services
