/*
 * Copies the tables of a data folder's SQLite files into a PostgreSQL database. RunMigrateCommand
 * reads the options, lets the stores create their tables on the target, and then, in one
 * transaction, checks that the target tables are empty, runs CopyTable for each entry of Tables()
 * and moves the counters on to match the copied rows. The SQL is put together from the names in
 * Tables(), so a further table needs an entry there and a store that creates it on the target.
 */
#include "server/migrate/migrate_command.h"

#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "server/analytics/analytics_store.h"
#include "server/auth/auth_store.h"
#include "server/core/server_options.h"
#include "server/database/database_store.h"
#include "server/database/pg_tree_storage.h"
#include "server/friends/invitation_store.h"
#include "server/postgres/pg_bus.h"
#include "server/postgres/pg_connection.h"
#include "server/store_db/pg_store_db.h"
#include "server/store_db/sqlite_store_db.h"

namespace quabon::server {
namespace {

// One table to copy: where from, where to, and each column's PostgreSQL type.
struct Copied {
    // Relative to the data folder; several entries may name the same file.
    const char* file;
    // The name in SQLite, which may differ from the one in PostgreSQL: "nodes" becomes
    // "tree_nodes".
    const char* from;
    const char* to;
    // Used for both the SELECT and the INSERT, so a column must have the same name on both sides.
    std::vector<const char*> columns;
    // Matched to `columns` by position, so both lists need the same length and order.
    std::vector<const char*> types;
};

const std::vector<Copied>& Tables() {
    static const std::vector<Copied> tables = {
        {CloudTree::kFileName, "nodes", "tree_nodes", {"path", "value"}, {"text", "text"}},
        {CloudTree::kFileName, "versions", "tree_versions", {"path", "seq"}, {"text", "bigint"}},
        {AuthStore::kFileName, "accounts", "accounts", {"uid", "anonymous"}, {"text", "integer"}},
        {AuthStore::kFileName, "tokens", "tokens", {"uid", "secret_hash", "expires"}, {"text", "text", "bigint"}},
        {AuthStore::kFileName, "links", "links", {"provider", "social_id", "uid"}, {"text", "text", "text"}},
        {AuthStore::kFileName, "connect_rewards", "connect_rewards", {"provider", "social_id"}, {"text", "text"}},
        {InvitationStore::kFileName, "invitations", "invitations", {"inviter", "invitee"}, {"text", "text"}},
        {AnalyticsStore::kFileName, "events", "events", {"id", "at", "uid", "name", "parameters"},
         {"bigint", "bigint", "text", "text", "text"}},
    };
    return tables;
}

// {"path", "seq"} gives "path, seq"; an empty list gives an empty string.
std::string Joined(const std::vector<const char*>& names) {
    std::string out;
    for (const char* name : names) out += (out.empty() ? "" : ", ") + std::string(name);
    return out;
}

// Copies the table's rows in batches; how many.
std::size_t CopyTable(SqliteStoreDb& from, pg::Connection& to, const Copied& table) {
    // A file without this table counts as 0 rows; selecting from it would fail and undo the whole
    // migration.
    if (from.Run("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = $1", {std::string(table.from)}).empty()) return 0;
    // Table and column names come from the list above, never from outside.
    SqlRows rows = from.Run("SELECT " + Joined(table.columns) + " FROM " + table.from);
    // Each parameter is a whole column as an array, and unnest puts the arrays side by side as
    // rows. For tree_versions the text becomes INSERT INTO tree_versions(path, seq) SELECT * FROM
    // unnest($1::text[], $2::bigint[]), so the number of parameters depends on the columns and not
    // on the rows.
    std::string insert = "INSERT INTO " + std::string(table.to) + "(" + Joined(table.columns) + ") SELECT * FROM unnest(";
    for (std::size_t c = 0; c < table.columns.size(); ++c)
        insert += (c ? ", $" : "$") + std::to_string(c + 1) + "::" + table.types[c] + "[]";
    insert += ")";
    // 4500 rows go over as 2000, 2000 and 500; an empty table sends nothing.
    constexpr std::size_t kBatch = 2000;
    for (std::size_t start = 0; start < rows.size(); start += kBatch) {
        // Turns the batch from rows into columns, the shape unnest takes. The values travel as
        // text, and the casts in the statement give them their types.
        std::vector<std::vector<std::string>> columns(table.columns.size());
        for (std::size_t r = start; r < std::min(rows.size(), start + kBatch); ++r)
            for (std::size_t c = 0; c < columns.size(); ++c) columns[c].push_back(rows.text(r, c));
        std::vector<pg::Param> params;
        for (const auto& column : columns) params.emplace_back(pg::ArrayOf(column));
        to.Run(insert, params);
    }
    return rows.size();
}

}  // namespace

int RunMigrateCommand(int argc, char** argv) {
    std::filesystem::path data_dir = DefaultServerDataDir();
    std::string database;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // An option in last place has no value to take, so it falls through to the error below. A
        // repeated option keeps its last value.
        if ((arg == "--data-dir" || arg == "--database") && i + 1 < argc) {
            if (arg == "--data-dir") data_dir = argv[++i];
            else database = argv[++i];
        } else {
            std::cerr << "quabon-server migrate: unknown option " << arg << "\n" << kServerUsage;
            return 2;
        }
    }
    if (database.empty()) {
        std::cerr << "quabon-server migrate: --database postgresql://... is needed\n" << kServerUsage;
        return 2;
    }
    // Only the tree's file is required; the other files may be absent and are passed over during
    // the copy.
    if (!std::filesystem::exists(data_dir / CloudTree::kFileName)) {
        std::cerr << "quabon-server migrate: " << data_dir << " holds no " << CloudTree::kFileName << "\n";
        return 1;
    }
    try {
        // The source files brought up to date (an old tokens table gains its expiry), and every
        // table made on the target, by the stores themselves.
        { AuthStore upgraded(data_dir / AuthStore::kFileName); }
        {
            // The inner scope ends these stores and their connections before the copy opens its
            // own.
            pg::Bus bus(database);
            PgTreeStorage tree(database, bus);
            AuthStore accounts(std::make_unique<PgStoreDb>(database, 1), nullptr);
            InvitationStore invitations(std::make_unique<PgStoreDb>(database, 1));
            AnalyticsStore analytics(std::make_unique<PgStoreDb>(database, 1));
        }
        pg::Connection target(database);
        std::vector<std::pair<std::string, std::size_t>> copied;
        pg::InTransaction(target, [&] {
            // The list starts empty on each run of this body, so a repeated run could not report a
            // table twice.
            copied.clear();
            // All targets are checked before the first row is written, inside the same transaction
            // as the copy. PostgreSQL writes a true boolean as "t".
            for (const Copied& table : Tables())
                if (target.Run("SELECT EXISTS(SELECT 1 FROM " + std::string(table.to) + ")").view(0, 0) == "t")
                    throw std::runtime_error(std::string("the database already holds ") + table.to +
                                             ": migrate into an empty database");
            for (const Copied& table : Tables()) {
                std::filesystem::path file = data_dir / table.file;
                // A missing file leaves its tables out of the report, unlike a missing table,
                // which is reported with 0 rows.
                if (!std::filesystem::exists(file)) continue;
                SqliteStoreDb source(file);
                copied.emplace_back(table.to, CopyTable(source, target, table));
            }
            // Versions go on from the last one, and so do the events' ids.
            target.Run("UPDATE tree_clock SET seq = (SELECT coalesce(max(seq), 0) FROM tree_versions) WHERE id = 1");
            // The last argument, false, makes the next id exactly this number: after a highest id
            // of 41 it is 42, and with no events it is 1.
            target.Run("SELECT setval(pg_get_serial_sequence('events', 'id'), coalesce((SELECT max(id) FROM events), 0) + 1, false)");
        });
        for (const auto& [table, rows] : copied) std::cout << table << ": " << rows << " rows\n";
        std::cout << "migrated " << data_dir.string() << "\n";
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "quabon-server migrate: " << e.what() << "\n";
        return 1;
    }
}

}  // namespace quabon::server
