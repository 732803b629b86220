/*
 * Passes text messages between processes that share a PostgreSQL database, using its LISTEN and
 * NOTIFY. Publish sends on the caller's connection, while a thread begun by Start listens on the
 * bus's own and calls the subscribers there. The subscriber lists have no lock, so Subscribe and
 * OnReconnected belong before Start.
 */
#include "server/postgres/pg_bus.h"

#include <poll.h>

#include <chrono>
#include <random>

#include "server/core/request_log.h"

namespace quabon::server::pg {

namespace {

// Hex digits contain no space, so the first space in a marked payload ends the origin.
std::string NewOrigin() {
    std::random_device random;
    static constexpr char hex[] = "0123456789abcdef";
    std::string origin;
    for (int i = 0; i < 16; ++i) origin += hex[random() % 16];
    return origin;
}

}  // namespace

Bus::Bus(std::string url) : url_(std::move(url)), origin_(NewOrigin()) {}

Bus::~Bus() { Stop(); }

void Bus::Stop() {
    stopping_ = true;
    if (thread_.joinable()) thread_.join();
}

void Bus::Subscribe(std::string channel, std::function<void(std::string_view)> heard) {
    subscribers_[std::move(channel)].push_back(std::move(heard));
}

void Bus::OnReconnected(std::function<void()> catch_up) { catch_ups_.push_back(std::move(catch_up)); }

// A new connection listens to nothing yet, so each channel is registered again.
void Bus::Connect() {
    connection_ = std::make_unique<Connection>(url_);
    for (const auto& [channel, heard] : subscribers_) connection_->Listen(channel);
}

void Bus::Start() {
    // The first connection is made on the caller's thread, so its failure reaches the caller.
    Connect();
    thread_ = std::thread([this] { ListenLoop(); });
}

std::string Bus::Marked(std::string_view payload) const {
    std::string marked = origin_ + " ";
    marked += payload;
    return marked;
}

void Bus::Publish(Connection& connection, std::string_view channel, std::string_view payload) const {
    connection.Run("SELECT pg_notify($1, $2)", {channel, Marked(payload)});
}

void Bus::ListenLoop() {
    bool lost = false;
    auto pause = std::chrono::milliseconds(100);
    while (!stopping_) {
        if (lost) {
            try {
                Connect();
            } catch (const Error&) {
                std::this_thread::sleep_for(pause);
                // Waits grow from 100 ms through 200, 400, 800 and 1600 to at most 2000.
                pause = std::min(pause * 2, std::chrono::milliseconds(2000));
                continue;
            }
            LogInfo("database notifications: connected again; catching up from the records");
            lost = false;
            pause = std::chrono::milliseconds(100);
            // PostgreSQL keeps no notifications for an absent listener. Listening has already
            // resumed here, so changes made during the catch-up are heard as well.
            for (const auto& catch_up : catch_ups_) catch_up();
        }
        pollfd fd{connection_->socket(), POLLIN, 0};
        // A short wait, so a stop is seen soon.
        if (poll(&fd, 1, 100) < 0) continue;
        try {
            for (const auto& notification : connection_->TakeNotifications()) {
                std::string_view payload = notification.payload;
                std::size_t space = payload.find(' ');
                // Skips this bus's own messages and payloads without a mark.
                if (space == std::string_view::npos || payload.substr(0, space) == origin_) continue;
                auto it = subscribers_.find(notification.channel);
                if (it == subscribers_.end()) continue;
                for (const auto& heard : it->second) heard(payload.substr(space + 1));
            }
        } catch (const Error& e) {
            LogError(std::string("database notifications: ") + e.what());
            lost = true;
        }
        if (!connection_->ok()) lost = true;
    }
}

}  // namespace quabon::server::pg
