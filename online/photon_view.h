#pragma once

#include <string>

#include "services/multiplayer/multiplayer.h"

namespace quabon {

// The room object's message endpoint: a match message sent through it reaches the room component
// of the other devices.
struct PhotonView {
    services::Multiplayer* service = nullptr;

    void RPC(const std::string& method, services::RoomTarget target, const services::RoomArgs& args = {}) const {
        if (service) service->Send(method, target, args);
    }
};

}  // namespace quabon
