/*
 * Stores JSON nodes as leaf rows, writing them in batches on one connection and reading them
 * through WithReader on others. Apply gives a batch to InOneTransaction, which locks accounts,
 * then the tree, then records, runs ApplyOne for each write, advances the clock, stamps the
 * changed paths with their versions, publishes them and commits. That lock order has to be the
 * same for every batch, or two processes could wait for each other. ReadVersioned answers from the
 * stamps, while version_ holds the highest version committed here or passed to Saw.
 */
#include "server/database/pg_tree_storage.h"

#include <algorithm>
#include <charconv>
#include <thread>

#include "server/core/request_log.h"
#include "services/cloud/node_table.h"

namespace quabon::server {
namespace {

using services::DatabasePath;

// The schema; the lock keeps two processes that start at once from creating it twice.
constexpr const char* kSchema =
    "SELECT pg_advisory_xact_lock(7301, 0);"
    "CREATE TABLE IF NOT EXISTS tree_nodes(path TEXT COLLATE \"C\" PRIMARY KEY, value TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS tree_versions(path TEXT COLLATE \"C\" PRIMARY KEY, seq BIGINT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS tree_clock(id INT PRIMARY KEY CHECK (id = 1), seq BIGINT NOT NULL);"
    "INSERT INTO tree_clock(id, seq) VALUES (1, 0) ON CONFLICT DO NOTHING;";

// Rows strictly below a path sort between path + "/" and path + "0", as in SQLite.
constexpr const char* kReadSubtree =
    "SELECT path, value FROM tree_nodes WHERE path = $1 OR (path > $2 AND path < $3)";
constexpr const char* kLeavesBelow = "SELECT path, value FROM tree_nodes WHERE path > $1 AND path < $2 ORDER BY path";
constexpr const char* kAnyInSubtree =
    "SELECT EXISTS(SELECT 1 FROM tree_nodes WHERE path = $1 OR (path > $2 AND path < $3))";
constexpr const char* kLeavesAt = "SELECT path, value FROM tree_nodes WHERE path = ANY($1::text[])";
constexpr const char* kEraseSubtree = "DELETE FROM tree_nodes WHERE path = $1 OR (path > $2 AND path < $3)";
constexpr const char* kEraseLeaves = "DELETE FROM tree_nodes WHERE path = ANY($1::text[])";
// There is no ON CONFLICT, so rows already at these paths must be erased earlier in the
// transaction.
constexpr const char* kInsertLeaves = "INSERT INTO tree_nodes(path, value) SELECT * FROM unnest($1::text[], $2::text[])";
// A node changes with a write at, above or below it, so the highest stamp of all three counts.
// With users at 5, users/a/x at 9 and users/b at 12, the version of users/a is 9. A node never
// stamped gives 0.
constexpr const char* kVersionOf =
    "SELECT coalesce(max(seq), 0) FROM tree_versions WHERE path = ANY($1::text[]) OR (path > $2 AND path < $3)";
constexpr const char* kStamp =
    "INSERT INTO tree_versions(path, seq) SELECT * FROM unnest($1::text[], $2::bigint[])"
    " ON CONFLICT (path) DO UPDATE SET seq = excluded.seq";
// The row stays locked until the transaction ends, and a rollback takes the increase back with it.
constexpr const char* kTick = "UPDATE tree_clock SET seq = seq + $1 WHERE id = 1 RETURNING seq";
constexpr const char* kClock = "SELECT seq FROM tree_clock WHERE id = 1";
// Every batch holds the tree shared; a write above the records holds it alone.
constexpr const char* kHoldTree = "SELECT pg_advisory_xact_lock_shared(7302, 0)";
// A write to a path such as "users" touches records whose keys are not in its lock list, so it has
// to shut out every other batch.
constexpr const char* kHoldTreeAlone = "SELECT pg_advisory_xact_lock(7302, 0)";
// Keys are taken in ascending order: otherwise one batch could hold 5 and want 9 while another
// holds 9 and wants 5.
constexpr const char* kHoldRecords =
    "SELECT pg_advisory_xact_lock(7303, k) FROM (SELECT k FROM unnest($1::int[]) AS k ORDER BY k) AS sorted";

// The writing accounts whose lock is free (no deletion holds or waits for it), held shared to the
// commit; then, in a statement of its own (a snapshot taken after the lock), those still there.
constexpr const char* kHoldAccounts =
    "SELECT uid FROM (SELECT uid FROM unnest($1::text[]) AS a(uid) ORDER BY uid) AS sorted"
    " WHERE pg_try_advisory_xact_lock_shared($2::int, hashtext(uid))";
constexpr const char* kAccountsThere = "SELECT uid FROM accounts WHERE uid = ANY($1::text[])";

constexpr std::size_t kRecordDepth = 2;

// In byte order '0' comes right after '/', so for "users" the range from "users/" to "users0"
// takes in "users/abc" but neither "users-x" nor "users2".
std::string Below(const DatabasePath& path) { return path.text() + "/"; }
std::string Past(const DatabasePath& path) { return path.text() + "0"; }

// The path and each path above it.
std::vector<std::string> PathAndAncestors(const DatabasePath& path) {
    // "users/abc/Name" gives "users", "users/abc" and "users/abc/Name". The path itself comes
    // last, which Replace relies on when it drops it.
    std::vector<std::string> out;
    std::string at;
    for (auto segment : path.segments()) {
        if (!at.empty()) at += '/';
        at += segment;
        out.push_back(at);
    }
    return out;
}

// A record's lock: the same number in every process (FNV-1a of its first two segments).
std::int32_t RecordKey(const DatabasePath& path) {
    std::string_view text = path.text();
    std::size_t end = 0;
    // Finds the slash that ends the record: in "users/abc/Name" the first search stops at 5, the
    // second at 9, leaving "users/abc". A path with fewer slashes ends at npos and is taken whole.
    for (std::size_t i = 0; i < kRecordDepth && end != std::string_view::npos; ++i) end = text.find('/', end ? end + 1 : 0);
    std::string_view record = text.substr(0, end);
    std::uint32_t hash = 2166136261u;
    // The product wraps at 32 bits by design. Two records with the same hash merely share a lock
    // and wait for each other, so a collision costs time, not correctness.
    for (unsigned char c : record) hash = (hash ^ c) * 16777619u;
    // PostgreSQL's two-key advisory locks take signed 32-bit integers, so large hashes become
    // negative keys.
    return static_cast<std::int32_t>(hash);
}

std::string IntArray(const std::vector<std::int32_t>& numbers) {
    std::string literal = "{";
    for (std::int32_t n : numbers) {
        if (literal.size() > 1) literal += ',';
        literal += std::to_string(n);
    }
    return literal + "}";
}

}  // namespace

PgTreeStorage::PgTreeStorage(const std::string& url, const pg::Bus& bus) : bus_(bus) {
    writer_ = std::make_unique<pg::Connection>(url);
    // An advisory transaction lock ends with its transaction, so the whole schema has to run
    // inside one.
    pg::InTransaction(*writer_, [&] { writer_->Exec(kSchema); });
    version_ = static_cast<std::uint64_t>(writer_->Run(kClock).number(0, 0));
    // hardware_concurrency may return 0 when the count is unknown, which gives 4 readers; 16 cores
    // give 8.
    std::size_t count = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 4, 8);
    for (std::size_t i = 0; i < count; ++i) {
        auto reader = std::make_unique<Reader>();
        reader->connection = std::make_unique<pg::Connection>(url);
        readers_.push_back(std::move(reader));
    }
}

PgTreeStorage::~PgTreeStorage() = default;

// Runs `body` on one reader connection, under that reader's mutex. A thread draws a number on its
// first call for a given body type and keeps it; with 4 readers, numbers 1 and 5 share reader 1.
// The body must not read through WithReader again, since it could land on the mutex it already
// holds, and it must bear being run a second time.
template <class Body>
auto PgTreeStorage::WithReader(Body body) const {
    static std::atomic<std::size_t> next{0};
    thread_local std::size_t mine = next++;
    Reader& reader = *readers_[mine % readers_.size()];
    std::lock_guard lock(reader.mutex);
    // A connection lost since its last use is made again once.
    for (int attempt = 0;; ++attempt) {
        try {
            if (!reader.connection->ok()) reader.connection->Reset();
            return body(*reader.connection);
        } catch (const pg::Error& e) {
            // Only a dead connection earns the second attempt; an error on a live one, such as a
            // failed statement, would just happen again.
            if (attempt == 0 && !reader.connection->ok()) continue;
            return decltype(body(*reader.connection))(platform::Error{std::string("cloud database: ") + e.what()});
        }
    }
}

platform::Result<nlohmann::json> PgTreeStorage::Read(const DatabasePath& path) const {
    return WithReader([&](pg::Connection& db) -> platform::Result<nlohmann::json> {
        // The node's own row and those below come from one statement, hence one snapshot, so a
        // commit in between cannot mix old and new leaves.
        auto rows = db.Run(kReadSubtree, {path.text(), Below(path), Past(path)});
        services::NodeAssembly node(path);
        for (int i = 0; i < rows.size(); ++i)
            if (!node.add(rows.view(i, 0), rows.view(i, 1)))
                return platform::Error{"cloud database: unreadable value at " + rows.text(i, 0)};
        return node.take();
    });
}

platform::Result<VersionedValue> PgTreeStorage::ReadVersioned(const DatabasePath& path) const {
    // The version first, in a statement of its own: a value newer than its version is only sent
    // once more, where an older one would hide the change for good.
    auto version = WithReader([&](pg::Connection& db) -> platform::Result<std::uint64_t> {
        return static_cast<std::uint64_t>(
            db.Run(kVersionOf, {pg::ArrayOf(PathAndAncestors(path)), Below(path), Past(path)}).number(0, 0));
    });
    if (!version) return version.error();
    auto value = Read(path);
    if (!value) return value.error();
    return VersionedValue{std::move(*value), *version};
}

// Gives nothing when the node does not exist, and an object with the names found when it does,
// possibly {}. Only a row at exactly path/name counts, so a member kept as rows further down is
// left out.
platform::Result<std::optional<nlohmann::json>> PgTreeStorage::ReadLeaves(const DatabasePath& path,
                                                                          std::initializer_list<std::string_view> names) const {
    return WithReader([&](pg::Connection& db) -> platform::Result<std::optional<nlohmann::json>> {
        if (db.Run(kAnyInSubtree, {path.text(), Below(path), Past(path)}).view(0, 0) != "t") return std::optional<nlohmann::json>();
        std::vector<std::string> wanted;
        for (std::string_view name : names) wanted.push_back(path.text() + "/" + std::string(name));
        auto rows = db.Run(kLeavesAt, {pg::ArrayOf(wanted)});
        nlohmann::json found = nlohmann::json::object();
        for (int i = 0; i < rows.size(); ++i) {
            auto value = nlohmann::json::parse(rows.view(i, 1), nullptr, false);
            if (value.is_discarded()) return platform::Error{"cloud database: unreadable value at " + rows.text(i, 0)};
            // Cuts the node's path and the slash: for "users/abc", 9 characters long,
            // "users/abc/Name" is cut at 10 and leaves "Name".
            found[std::string(rows.view(i, 0).substr(path.text().size() + 1))] = std::move(value);
        }
        return std::optional<nlohmann::json>(std::move(found));
    });
}

platform::Status PgTreeStorage::ForEachLeaf(const DatabasePath& path,
                                            const std::function<void(std::string_view, std::string_view)>& visit) const {
    return WithReader([&](pg::Connection& db) -> platform::Status {
        // All rows are fetched before the first visit, so a query repeated after a lost connection
        // visits nothing twice. The reader's mutex is held during the visits, so `visit` must not
        // read from this storage.
        auto rows = db.Run(kLeavesBelow, {Below(path), Past(path)});
        for (int i = 0; i < rows.size(); ++i) visit(rows.view(i, 0), rows.view(i, 1));
        return {};
    });
}

// Must run inside the open transaction, since the old rows are gone before the new ones are in.
// The value is flattened first, so one that cannot be stored throws before anything is erased.
void PgTreeStorage::Replace(const DatabasePath& path, const nlohmann::json& value) {
    services::NodeLeaves leaves;
    if (auto status = services::flatten_node(value, path.text(), leaves); !status) throw std::runtime_error(status.error().message);
    writer_->Run(kEraseSubtree, {path.text(), Below(path), Past(path)});
    // A value without leaves makes this a plain erasure, and leaves higher up stay as they are.
    if (leaves.empty()) return;
    // A leaf higher up would hide the new node: the new value replaces it.
    std::vector<std::string> above = PathAndAncestors(path);
    above.pop_back();
    // With users/abc stored as the leaf 5, writing users/abc/Name has to erase that row, or
    // users/abc would be both a number and an object.
    if (!above.empty()) writer_->Run(kEraseLeaves, {pg::ArrayOf(above)});
    std::vector<std::string> paths, values;
    for (auto& [leaf_path, leaf_value] : leaves) {
        paths.push_back(std::move(leaf_path));
        values.push_back(std::move(leaf_value));
    }
    writer_->Run(kInsertLeaves, {pg::ArrayOf(paths), pg::ArrayOf(values)});
}

// Reports a failure of the write itself as a status but lets database errors through. After a
// failure `changed` may hold paths of the part already done, so the caller has to roll back and
// drop the list.
platform::Status PgTreeStorage::ApplyOne(TreeWrite& write, std::vector<std::string>& changed) {
    // Cleared on each run, because a write from a failed batch comes through here a second time.
    write.wrote = false;
    auto children_of = [&](const nlohmann::json& children) -> platform::Result<std::vector<DatabasePath>> {
        if (!children.is_object()) return platform::Error{"cloud database: an update must be an object"};
        std::vector<DatabasePath> paths;
        for (const auto& [key, child] : children.items()) {
            auto child_path = DatabasePath::parse(write.path.text() + "/" + key);
            if (!child_path) return platform::Error{"cloud database: member name \"" + key.substr(0, 200) + "\" is not allowed"};
            paths.push_back(std::move(*child_path));
        }
        return paths;
    };
    auto update = [&](const nlohmann::json& children) -> platform::Status {
        // Every member name is parsed before the first Replace, so a bad name is found before any
        // row changes.
        auto paths = children_of(children);
        if (!paths) return paths.error();
        std::size_t i = 0;
        for (const auto& [key, child] : children.items()) {
            Replace((*paths)[i], child);
            // The children are stamped, not their parent, so siblings the update does not name
            // keep their versions.
            changed.push_back((*paths)[i++].text());
        }
        return {};
    };
    try {
        switch (write.kind) {
            case TreeWrite::Kind::Set:
                Replace(write.path, write.value);
                changed.push_back(write.path.text());
                return {};
            case TreeWrite::Kind::Update: return update(write.value);
            case TreeWrite::Kind::Remove:
                writer_->Run(kEraseSubtree, {write.path.text(), Below(write.path), Past(write.path)});
                changed.push_back(write.path.text());
                return {};
            case TreeWrite::Kind::Modify: {
                // Under the record's lock: no other write comes between the read and the write.
                auto rows = writer_->Run(kReadSubtree, {write.path.text(), Below(write.path), Past(write.path)});
                services::NodeAssembly node(write.path);
                for (int i = 0; i < rows.size(); ++i)
                    if (!node.add(rows.view(i, 0), rows.view(i, 1)))
                        return platform::Error{"cloud database: unreadable value at " + rows.text(i, 0)};
                // When a batch is rolled back, `change` is called again on a fresh read, so it
                // must not count on running once. Returning nothing is a success that leaves the
                // rows and `wrote` alone, though the write still uses up a version.
                auto children = write.change(node.take());
                if (!children) return {};
                write.value = std::move(*children);
                write.wrote = true;
                return update(write.value);
            }
        }
    } catch (const pg::Error&) {
        // After a failed statement PostgreSQL refuses the rest of the transaction, so the error
        // has to end the batch instead of becoming one write's status.
        throw;
    } catch (const std::exception& e) {
        return platform::Error{std::string("cloud database: ") + e.what()};
    }
    return platform::Error{"cloud database: unknown change"};
}

// Returns true once the batch is committed, even if some writes were refused for their account;
// those carry their own status. On false, Apply decides whether the writes are tried singly.
bool PgTreeStorage::InOneTransaction(std::span<TreeWrite* const> writes) {
    auto fail_all = [&](const std::string& message) {
        for (TreeWrite* write : writes) write->status = platform::Error{"cloud database: " + message};
        return false;
    };
    try {
        if (!writer_->ok()) writer_->Reset();
        writer_->Exec("BEGIN");
        // The accounts first, before any tree lock: a deletion waits for this batch, never the
        // other way round, and a write of an account held or gone is refused alone.
        std::vector<std::string> accounts;
        for (TreeWrite* write : writes)
            if (!write->account.empty()) accounts.push_back(write->account);
        std::vector<std::string> writing;
        if (!accounts.empty()) {
            std::sort(accounts.begin(), accounts.end());
            accounts.erase(std::unique(accounts.begin(), accounts.end()), accounts.end());
            // The lock is tried, not waited for: an account missing from the rows is held
            // elsewhere, and its writes are refused while the others go on.
            pg::Rows held = writer_->Run(kHoldAccounts, {pg::ArrayOf(accounts), pg::kAccountLocks});
            std::vector<std::string> free;
            for (int i = 0; i < held.size(); ++i) free.push_back(held.text(i, 0));
            pg::Rows there = writer_->Run(kAccountsThere, {pg::ArrayOf(free)});
            for (int i = 0; i < there.size(); ++i) writing.push_back(there.text(i, 0));
        }
        auto refused = [&](const TreeWrite& write) {
            return !write.account.empty() && std::find(writing.begin(), writing.end(), write.account) == writing.end();
        };
        bool alone = false;
        std::vector<std::int32_t> records;
        for (TreeWrite* write : writes) {
            if (write->path.segments().size() < kRecordDepth) alone = true;
            records.push_back(RecordKey(write->path));
        }
        std::sort(records.begin(), records.end());
        records.erase(std::unique(records.begin(), records.end()), records.end());
        // Each batch takes this before its record locks, so one that holds the tree alone knows no
        // other batch has a record locked.
        writer_->Run(alone ? kHoldTreeAlone : kHoldTree);
        writer_->Run(kHoldRecords, {IntArray(records)});

        // Each write's changes, and where each write's paths start in `changed`.
        std::vector<std::string> changed;
        std::vector<std::size_t> starts;
        for (TreeWrite* write : writes) {
            starts.push_back(changed.size());
            if (refused(*write)) {
                write->status = platform::Error{kAccountGone};
                continue;
            }
            write->status = ApplyOne(*write, changed);
            // Earlier writes may still carry a success that this rollback undoes; Apply's second
            // pass sets their statuses anew.
            if (!write->status) {
                writer_->Exec("ROLLBACK");
                return false;
            }
        }
        starts.push_back(changed.size());
        // The clock last, held to the commit: versions commit in their order.
        auto last = static_cast<std::uint64_t>(writer_->Run(kTick, {static_cast<std::int64_t>(writes.size())}).number(0, 0));
        std::uint64_t first = last - writes.size() + 1;
        // One version for each changed path. With three writes, a clock now at 43 and starts of 0,
        // 2, 2, 3, the first write's two paths get 41, the refused second has none, and the
        // third's path gets 43.
        std::vector<std::string> seqs;
        for (std::size_t w = 0; w < writes.size(); ++w)
            for (std::size_t i = starts[w]; i < starts[w + 1]; ++i) seqs.push_back(std::to_string(first + w));
        if (!changed.empty()) writer_->Run(kStamp, {pg::ArrayOf(changed), pg::ArrayOf(seqs)});
        // The news: the version, then the changed paths, in as many notifications as they need.
        std::string news = std::to_string(last);
        for (const std::string& path : changed) {
            // Counts the space as well as the path. Each further notification begins with the
            // version again, so ParseNews can read it by itself.
            if (news.size() + path.size() + 1 > pg::Bus::kMaxPayload) {
                bus_.Publish(*writer_, kChannel, news);
                news = std::to_string(last);
            }
            news += ' ';
            news += path;
        }
        // Sent even when no path changed, since the clock has moved and listeners should learn the
        // new version.
        bus_.Publish(*writer_, kChannel, news);
        writer_->Exec("COMMIT");
        // Only after the commit: sooner, version() would promise a change that readers cannot see
        // yet.
        Saw(last);
        return true;
    } catch (const pg::Error& e) {
        try {
            if (writer_->ok()) writer_->Exec("ROLLBACK");
        } catch (const pg::Error&) {
        }
        return fail_all(e.what());
    }
}

// A batch of one is not repeated, as its status is already its own. In the second pass each write
// gets its own transaction, version and news.
void PgTreeStorage::Apply(std::span<TreeWrite* const> writes) {
    // All in one transaction; when one of them fails, each again in its own, so it fails alone.
    if (!InOneTransaction(writes) && writes.size() > 1)
        for (TreeWrite* write : writes) InOneTransaction(std::span<TreeWrite* const>(&write, 1));
}

void PgTreeStorage::Saw(std::uint64_t version) {
    std::uint64_t known = version_.load(std::memory_order_acquire);
    // The version only goes up: with 9 known, a late 7 ends the loop at once. A failed exchange
    // reloads `known`, so a higher value set by another thread is kept.
    while (known < version && !version_.compare_exchange_weak(known, version, std::memory_order_acq_rel)) {
    }
}

std::uint64_t PgTreeStorage::StoredVersion() const {
    auto stored = WithReader([&](pg::Connection& db) -> platform::Result<std::uint64_t> {
        return static_cast<std::uint64_t>(db.Run(kClock).number(0, 0));
    });
    // When the clock cannot be read this falls back to the version already known, and the caller
    // is not told.
    return stored ? *stored : version();
}

// "43 users/abc users/xyz" gives version 43 and two paths; "43" alone gives the version and none.
// The first word must be a number to its last character, so "43x" or an empty payload gives
// nothing.
std::optional<PgTreeStorage::Heard> PgTreeStorage::ParseNews(std::string_view payload) {
    Heard heard;
    std::size_t space = payload.find(' ');
    std::string_view number = payload.substr(0, space);
    auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), heard.version);
    if (ec != std::errc() || end != number.data() + number.size()) return std::nullopt;
    while (space != std::string_view::npos) {
        payload.remove_prefix(space + 1);
        space = payload.find(' ');
        // A word that is not a valid path is passed over, and the version and the other paths
        // still count.
        if (auto path = DatabasePath::parse(payload.substr(0, space))) heard.changed.push_back(std::move(*path));
    }
    return heard;
}

}  // namespace quabon::server
