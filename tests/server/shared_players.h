#pragma once

// Players of server processes that share one cloud: signed in through one process, and the same
// player (its token) talking to another.
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cloud_client.h"
#include "server_process.h"

namespace sharedplayers {

// A player signed in through `server`, with the record the game makes at its first start.
inline std::unique_ptr<CloudClient> Player(ServerProcess& server, const std::string& name) {
    auto client = std::make_unique<CloudClient>(server.port());
    EXPECT_TRUE(client->SignIn());
    nlohmann::json record = {{"PlayerName", name},      {"PlayerCredit", 0},  {"PlayerFriends", ""}, {"PendingRequests", ""},
                             {"SentRequests", ""},      {"ImageURL", ""},     {"PhotonID", client->uid},
                             {"ReceivedInvitation", ""}, {"InvitationReponse", ""}, {"coinsCount", 50}};
    EXPECT_EQ(client->Post("/cloud/db/set", {{"path", "users/" + client->uid}, {"value", record}}).status, 200);
    return client;
}

// The same player (its token) talking to another process.
inline std::unique_ptr<CloudClient> Through(ServerProcess& server, const CloudClient& player) {
    auto client = std::make_unique<CloudClient>(server.port());
    client->uid = player.uid;
    client->token = player.token;
    return client;
}

// One field of a player's record, as `as` may read it.
inline nlohmann::json Field(CloudClient& as, const std::string& uid, const std::string& field) {
    return as.Post("/cloud/db/get", {{"path", "users/" + uid + "/" + field}}).body["value"];
}

}  // namespace sharedplayers
