#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace quabon::server {

// A room as the lobby lists it. `listed`: a random join may pick it (visible, open, a free seat).
struct RoomListing {
    std::string name;
    std::optional<int> type;
    int max = 0;
    bool listed = false;
};

// A room another process holds.
struct RoomPlace {
    std::string name;
    std::string process;
};

// Hears what other processes send this one. Calls come one at a time, each process's messages in
// the order it sent them.
class RelayReceiver {
public:
    virtual ~RelayReceiver() = default;
    virtual void OnRelayed(std::string_view message) = 0;
    // A process this one relayed to stopped answering: its players and rooms are gone.
    virtual void OnPeerGone(const std::string& process) = 0;
};

// What the rooms of the processes serving one player base share: the lobby's room names and
// listings, which players are online, and the messages between processes. A room itself lives in
// the process that created it. Safe from any thread; the listing and relay calls never wait on the
// network and keep the order they were made in.
class RoomDirectory {
public:
    virtual ~RoomDirectory() = default;
    // This process's name among those sharing the lobby.
    virtual const std::string& self() const = 0;
    virtual void Start(RelayReceiver& receiver) = 0;
    // After this no call reaches the receiver.
    virtual void Stop() = 0;

    // Takes the name for a room of this process: false while another process holds a room of it.
    virtual bool Claim(const RoomListing& room) = 0;
    virtual void List(const RoomListing& room) = 0;
    virtual void Release(const RoomListing& room) = 0;
    // A listed room of another process with that type and maximum.
    virtual std::optional<RoomPlace> FindRandom(int type, int max) = 0;
    // The process holding the named room, when another does.
    virtual std::optional<std::string> Holder(const std::string& name) = 0;

    // Counted per live connection: a player is online while any of its connections is.
    virtual void Connected(const std::string& uid) = 0;
    virtual void Disconnected(const std::string& uid) = 0;
    virtual std::set<std::string> Online(const std::vector<std::string>& uids) = 0;

    virtual void Relay(const std::string& process, std::string message) = 0;
};

// One process alone: nothing is elsewhere, and the online players are the ones connected here.
class LocalRoomDirectory : public RoomDirectory {
public:
    const std::string& self() const override { return self_; }
    void Start(RelayReceiver&) override {}
    void Stop() override {}
    bool Claim(const RoomListing&) override { return true; }
    void List(const RoomListing&) override {}
    void Release(const RoomListing&) override {}
    std::optional<RoomPlace> FindRandom(int, int) override { return std::nullopt; }
    std::optional<std::string> Holder(const std::string&) override { return std::nullopt; }
    void Connected(const std::string& uid) override;
    void Disconnected(const std::string& uid) override;
    std::set<std::string> Online(const std::vector<std::string>& uids) override;
    void Relay(const std::string&, std::string) override {}

protected:
    // Whether the connection was the player's first, or its last.
    bool Count(const std::string& uid, int change);

private:
    std::string self_;
    std::mutex mutex_;
    std::map<std::string, int, std::less<>> online_;
};

// The directory kept in a Redis server (redis://host:port); throws std::runtime_error when it cannot be reached.
std::unique_ptr<RoomDirectory> OpenRedisRoomDirectory(const std::string& url);

}  // namespace quabon::server
