#include "server/friends/invitation_store.h"

#include "server/auth/sqlite_db.h"

namespace quabon::server {

InvitationStore::InvitationStore(const std::filesystem::path& file) {
    db_ = SqlOpen(file.string());
    SqlExec(db_,
            "CREATE TABLE IF NOT EXISTS invitations(inviter TEXT NOT NULL, invitee TEXT NOT NULL,"
            " PRIMARY KEY(inviter, invitee)) WITHOUT ROWID;"
            "CREATE INDEX IF NOT EXISTS invitations_by_invitee ON invitations(invitee);");
}

InvitationStore::~InvitationStore() { sqlite3_close(db_); }

void InvitationStore::Delivered(const std::string& inviter, const std::string& invitee) {
    std::lock_guard lock(mutex_);
    Sql(db_, "INSERT OR IGNORE INTO invitations(inviter, invitee) VALUES (?1, ?2)").Bind(1, inviter).Bind(2, invitee).Step();
}

bool InvitationStore::TakeAnswer(const std::string& inviter, const std::string& invitee) {
    std::lock_guard lock(mutex_);
    Sql(db_, "DELETE FROM invitations WHERE inviter = ?1 AND invitee = ?2").Bind(1, inviter).Bind(2, invitee).Step();
    return sqlite3_changes(db_) > 0;
}

void InvitationStore::Forget(const std::string& uid) {
    std::lock_guard lock(mutex_);
    Sql(db_, "DELETE FROM invitations WHERE inviter = ?1 OR invitee = ?1").Bind(1, uid).Step();
}

}  // namespace quabon::server
