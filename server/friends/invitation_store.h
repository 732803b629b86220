#pragma once

#include <filesystem>
#include <mutex>
#include <string>

struct sqlite3;

namespace quabon::server {

// The invitations the server has delivered and not yet seen answered (invitations.db in the data
// folder), so only an invited player can send its inviter the "no" answer. Safe from any thread.
class InvitationStore {
public:
    static constexpr const char* kFileName = "invitations.db";
    explicit InvitationStore(const std::filesystem::path& file);  // throws std::runtime_error
    ~InvitationStore();
    InvitationStore(const InvitationStore&) = delete;
    InvitationStore& operator=(const InvitationStore&) = delete;

    void Delivered(const std::string& inviter, const std::string& invitee);
    // True once for each delivered invitation: the answer uses it up.
    bool TakeAnswer(const std::string& inviter, const std::string& invitee);
    // An account that goes takes its invitations along.
    void Forget(const std::string& uid);

private:
    mutable std::mutex mutex_;
    sqlite3* db_ = nullptr;
};

}  // namespace quabon::server
