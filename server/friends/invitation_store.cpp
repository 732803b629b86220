/*
 * Keeps one row for each inviter and invitee pair that awaits an answer, in SQLite or PostgreSQL
 * behind the same StoreDb interface. The row itself is the state: delivering inserts it, answering
 * deletes it, and the deleted row count tells whether there was anything to answer.
 */
#include "server/friends/invitation_store.h"

#include "server/store_db/sqlite_store_db.h"

namespace quabon::server {

// A file path means SQLite; the other constructor takes an open database of either kind.
InvitationStore::InvitationStore(const std::filesystem::path& file) : InvitationStore(std::make_unique<SqliteStoreDb>(file)) {}

InvitationStore::InvitationStore(std::unique_ptr<StoreDb> db) : db_(std::move(db)) {
    // The two schemas differ only in WITHOUT ROWID, which PostgreSQL does not accept. The extra
    // index serves searches by invitee alone, which the primary key cannot help because it starts
    // with the inviter.
    db_->Exec(db_->kind() == StoreDb::Kind::Sqlite
                  ? "CREATE TABLE IF NOT EXISTS invitations(inviter TEXT NOT NULL, invitee TEXT NOT NULL,"
                    " PRIMARY KEY(inviter, invitee)) WITHOUT ROWID;"
                    "CREATE INDEX IF NOT EXISTS invitations_by_invitee ON invitations(invitee);"
                  : "CREATE TABLE IF NOT EXISTS invitations(inviter TEXT NOT NULL, invitee TEXT NOT NULL,"
                    " PRIMARY KEY(inviter, invitee));"
                    "CREATE INDEX IF NOT EXISTS invitations_by_invitee ON invitations(invitee);");
}

InvitationStore::~InvitationStore() = default;

void InvitationStore::Delivered(const std::string& inviter, const std::string& invitee) {
    // Inviting the same player again before an answer keeps the single row, so two deliveries
    // still allow one answer.
    db_->Run("INSERT INTO invitations(inviter, invitee) VALUES ($1, $2) ON CONFLICT DO NOTHING", {inviter, invitee});
}

bool InvitationStore::TakeAnswer(const std::string& inviter, const std::string& invitee) {
    // One statement: of two answers at once, in any process, one takes it.
    return db_->Run("DELETE FROM invitations WHERE inviter = $1 AND invitee = $2", {inviter, invitee}).affected > 0;
}

void InvitationStore::Forget(const std::string& uid) {
    // $1 is used twice, so the account's rows go whether it sent the invitation or received it.
    db_->Run("DELETE FROM invitations WHERE inviter = $1 OR invitee = $1", {uid});
}

}  // namespace quabon::server
