/*
 * Signs in over HTTP or takes over an existing account, then opens a live connection with that
 * account's token and announces a name. The constructors return only after the room service has
 * confirmed, so a test can send room operations straight away. Operations go out as JSON objects
 * with an "op" key, and answers are read back by their "event" key.
 */
#pragma once

// A player of the room service over a bare live connection, for server tests and benchmarks.

#include <memory>
#include <optional>
#include <string>

#include "cloud_client.h"

class RoomClient {
public:
    explicit RoomClient(int port, const std::string& name = "player") : cloud_(port) {
        if (!cloud_.SignIn()) throw std::runtime_error("anonymous sign-in failed on port " + std::to_string(port));
        Open(port, name);
    }
    // An account signed in before, on a server that knows its token.
    RoomClient(int port, const CloudClient& account, const std::string& name) : cloud_(port) {
        cloud_.uid = account.uid;
        cloud_.token = account.token;
        Open(port, name);
    }

    const std::string& uid() const { return cloud_.uid; }
    CloudClient& cloud() { return cloud_; }
    void Send(const nlohmann::json& op) { live_->Send(op); }
    void SendText(const std::string& text) { live_->SendText(text); }
    void Rpc(const std::string& method, const std::string& target, const nlohmann::json& args) {
        Send({{"op", "room.rpc"}, {"method", method}, {"target", target}, {"args", args}});
    }
    // The next event of that name, skipping others; nothing within the limit.
    std::optional<nlohmann::json> Expect(const std::string& event, std::chrono::milliseconds limit = std::chrono::milliseconds(3000)) {
        // One deadline covers the whole wait, so a stream of other events cannot prolong it.
        // Events skipped on the way are lost to later calls.
        auto deadline = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < deadline) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            // The cast drops fractions: 0.4 ms left becomes 0, so the wait is raised to 1 ms.
            auto next = live_->Next(std::max(left, std::chrono::milliseconds(1)));
            if (!next) return std::nullopt;
            if ((*next)["event"] == event) return next;
        }
        return std::nullopt;
    }
    std::optional<nlohmann::json> Next(std::chrono::milliseconds limit = std::chrono::milliseconds(3000)) { return live_->Next(limit); }
    // Drops only the live connection; cloud() still works, but Send, Expect and Next must not be
    // called afterwards.
    void Close() { live_.reset(); }

private:
    void Open(int port, const std::string& name) {
        // The token must be in cloud_ by now.
        live_ = std::make_unique<LiveClient>(port, cloud_.token);
        live_->Send({{"op", "room.connect"}, {"name", name}});
        if (!Expect("room.connected")) throw std::runtime_error("the room service did not answer");
    }

    CloudClient cloud_;
    std::unique_ptr<LiveClient> live_;
};
