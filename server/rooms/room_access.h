#pragma once

#include <string>

namespace quabon::server {

class CloudTree;
class InvitationStore;

// What the rooms ask of the cloud: who may enter a friend room, and whose online status a player
// may learn. Safe from any thread.
class RoomAccess {
public:
    virtual ~RoomAccess() = default;
    // Uses up the invitation `inviter` sent `invitee`; false when there is none to answer.
    virtual bool TakeInvitation(const std::string& inviter, const std::string& invitee) = 0;
    // Whether `asked` counts `asker` among its friends: only then is `asker` told it is online.
    virtual bool SharesStatus(const std::string& asked, const std::string& asker) const = 0;
};

// The answers from the server's own stores: the invitations it delivered, and the friend list in
// the asked player's record (which only that player and the server's accept step write).
class CloudRoomAccess final : public RoomAccess {
public:
    CloudRoomAccess(const CloudTree& tree, InvitationStore& invitations) : tree_(tree), invitations_(invitations) {}
    bool TakeInvitation(const std::string& inviter, const std::string& invitee) override;
    bool SharesStatus(const std::string& asked, const std::string& asker) const override;

private:
    const CloudTree& tree_;
    InvitationStore& invitations_;
};

}  // namespace quabon::server
