#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "server/store_db/store_db.h"

namespace quabon::server {

// The invitations the server has delivered and not yet seen answered (invitations.db in the data
// folder, or PostgreSQL), so only an invited player can send its inviter the "no" answer. Safe from
// any thread.
class InvitationStore {
public:
    static constexpr const char* kFileName = "invitations.db";
    explicit InvitationStore(const std::filesystem::path& file);  // throws std::runtime_error
    explicit InvitationStore(std::unique_ptr<StoreDb> db);
    ~InvitationStore();
    InvitationStore(const InvitationStore&) = delete;
    InvitationStore& operator=(const InvitationStore&) = delete;

    void Delivered(const std::string& inviter, const std::string& invitee);
    // True once for each delivered invitation: the answer uses it up.
    bool TakeAnswer(const std::string& inviter, const std::string& invitee);
    // An account that goes takes its invitations along.
    void Forget(const std::string& uid);

private:
    std::unique_ptr<StoreDb> db_;
};

}  // namespace quabon::server
