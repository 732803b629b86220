#include "server/live/live_hub.h"

#include "platform/json/bounded_parse.h"

#include "server/auth/auth_wire.h"
#include "server/core/request_log.h"
#include "server/database/database_rules.h"

namespace quabon::server {

using services::DatabasePath;

class LiveHub::Connection final : public LiveSession, public std::enable_shared_from_this<LiveHub::Connection> {
public:
    Connection(LiveHub& hub, std::uint64_t number, std::string uid, std::string remote, std::shared_ptr<LiveSocket> socket)
        : hub_(hub), number_(number), uid_(std::move(uid)), remote_(std::move(remote)), socket_(std::move(socket)) {}

    const std::string& uid() const { return uid_; }
    const std::string& remote() const { return remote_; }

    void OnMessage(std::string_view text) override {
        auto message = platform::json::parse_bounded(text);
        if (message.is_discarded() || !message.is_object()) return Fail("a live message is one JSON object");
        auto op = message.find("op");
        if (op != message.end() && op->is_string())
            for (auto& [prefix, service] : hub_.services_)
                if (op->get_ref<const std::string&>().starts_with(prefix))
                    return service->OnMessage(number_, uid_, socket_, message);
        auto id = message.find("id");
        if (op == message.end() || !op->is_string() || id == message.end() || !id->is_number_unsigned() ||
            id->get<std::uint64_t>() == 0)
            return Fail("a live message has an op and a listener id");
        std::uint64_t listener = id->get<std::uint64_t>();
        if (*op == "unlisten") {
            std::lock_guard lock(mutex_);
            listeners_.erase(listener);
            return;
        }
        if (*op != "listen") return Fail("unknown op");
        auto path_member = message.find("path");
        auto version_member = message.find("version");
        if (path_member == message.end() || !path_member->is_string() || version_member == message.end() ||
            !version_member->is_number_unsigned())
            return Refuse(listener, "a listener has a path and a version");
        auto path = DatabasePath::parse(path_member->get_ref<const std::string&>());
        if (!path) return Refuse(listener, path.error().message);
        ReadScope scope = ScopeOfRead(uid_, *path);
        if (scope == ReadScope::Refused) return Refuse(listener, "this path is not readable by this player");
        std::uint64_t seen = version_member->get<std::uint64_t>();
        bool kept = false;
        {
            // Refuse() takes this lock itself: it is called after the lock is let go.
            std::lock_guard lock(mutex_);
            if (listeners_.size() < kMaxListenersPerConnection || listeners_.count(listener)) {
                listeners_.insert_or_assign(listener, Listener{*path, scope, seen, seen != 0});
                kept = true;
            }
        }
        if (!kept) return Refuse(listener, "too many listeners");
        Push(listener);
    }

    void OnClose() override {
        for (auto& [prefix, service] : hub_.services_) service->OnClosed(number_);
        hub_.Drop(this);
    }

    // Sends the listeners at, above or below a changed path their value.
    void Changed(const std::vector<DatabasePath>& changed) {
        std::vector<std::uint64_t> due;
        {
            std::lock_guard lock(mutex_);
            for (const auto& [id, listener] : listeners_)
                for (const auto& path : changed)
                    if (listener.path.contains(path) || path.contains(listener.path)) {
                        due.push_back(id);
                        break;
                    }
        }
        for (std::uint64_t id : due) Push(id);
    }

    void Send(const nlohmann::json& event) { socket_->Send(event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)); }
    void Close() { socket_->Close(); }

private:
    struct Listener {
        DatabasePath path;
        ReadScope scope;
        std::uint64_t sent_version;
        bool sent;
    };

    // Reads the listener's value and sends it unless the client already has that version; the lock
    // keeps versions going out in order when two changes race.
    void Push(std::uint64_t id) {
        std::optional<DatabasePath> path;
        {
            std::lock_guard lock(mutex_);
            auto it = listeners_.find(id);
            if (it == listeners_.end()) return;
            path = it->second.path;
        }
        auto value = hub_.tree_.ReadVersioned(*path);
        std::lock_guard lock(mutex_);
        auto it = listeners_.find(id);
        if (it == listeners_.end()) return;
        if (!value) {
            socket_->Send(nlohmann::json{{"event", "refused"}, {"id", id}, {"error", "the value could not be read"}}.dump());
            listeners_.erase(it);
            return;
        }
        Listener& listener = it->second;
        if (listener.sent && value->version <= listener.sent_version) return;
        listener.sent = true;
        listener.sent_version = value->version;
        Send({{"event", "value"}, {"id", id}, {"version", value->version}, {"value", ReadableView(listener.scope, value->value)}});
    }

    void Refuse(std::uint64_t id, const std::string& error) {
        {
            std::lock_guard lock(mutex_);
            listeners_.erase(id);
        }
        Send({{"event", "refused"}, {"id", id}, {"error", error}});
    }

    // A client that speaks nonsense is disconnected; its listeners go with it.
    void Fail(const std::string& error) {
        Send({{"event", "error"}, {"error", error}});
        socket_->Close();
    }

    LiveHub& hub_;
    std::uint64_t number_;
    std::string uid_;
    std::string remote_;
    std::shared_ptr<LiveSocket> socket_;
    std::mutex mutex_;
    std::map<std::uint64_t, Listener> listeners_;
};

std::shared_ptr<LiveSession> LiveHub::Open(std::string uid, std::string remote, std::shared_ptr<LiveSocket> socket,
                                           Response& refusal) {
    std::lock_guard lock(mutex_);
    if (per_account_[uid] >= kMaxConnectionsPerAccount) {
        refusal = Response::Error(429, "too many live connections for this account");
        return nullptr;
    }
    if (per_address_[remote] >= kMaxConnectionsPerAddress) {
        refusal = Response::Error(429, "too many live connections from this address");
        return nullptr;
    }
    ++per_account_[uid];
    ++per_address_[remote];
    auto connection = std::make_shared<Connection>(*this, next_connection_++, std::move(uid), std::move(remote), std::move(socket));
    connections_[connection.get()] = connection;
    return connection;
}

void LiveHub::Drop(Connection* connection) {
    std::lock_guard lock(mutex_);
    if (!connections_.erase(connection)) return;
    for (auto [counts, key] : {std::pair{&per_account_, &connection->uid()}, std::pair{&per_address_, &connection->remote()}}) {
        auto it = counts->find(*key);
        if (it != counts->end() && --it->second == 0) counts->erase(it);
    }
}

std::size_t LiveHub::connections() const {
    std::lock_guard lock(mutex_);
    return connections_.size();
}

void LiveHub::Changed(const std::vector<DatabasePath>& changed) {
    std::vector<std::shared_ptr<Connection>> live;
    {
        std::lock_guard lock(mutex_);
        for (auto& [raw, weak] : connections_)
            if (auto connection = weak.lock()) live.push_back(std::move(connection));
    }
    for (auto& connection : live) connection->Changed(changed);
}

std::size_t LiveHub::SendMessage(const std::string& uid, const nlohmann::json& message) {
    std::vector<std::shared_ptr<Connection>> live;
    {
        std::lock_guard lock(mutex_);
        for (auto& [raw, weak] : connections_)
            if (auto connection = weak.lock(); connection && connection->uid() == uid) live.push_back(std::move(connection));
    }
    for (auto& connection : live) connection->Send(message);
    return live.size();
}

void LiveHub::CloseAll(const std::string& uid) {
    std::vector<std::shared_ptr<Connection>> live;
    {
        std::lock_guard lock(mutex_);
        for (auto& [raw, weak] : connections_)
            if (auto connection = weak.lock(); connection && connection->uid() == uid) live.push_back(std::move(connection));
    }
    for (auto& connection : live) connection->Close();
}

void AddLiveService(Router& router, const AuthStore& auth, LiveHub& hub) {
    router.AddLive(LiveHub::kPath, [&auth, &hub](const Request& request, std::shared_ptr<LiveSocket> socket,
                                                 Response& refusal) -> std::shared_ptr<LiveSession> {
        auto caller = CallerOf(auth, request);
        if (!caller) {
            refusal = Unauthenticated();
            return nullptr;
        }
        return hub.Open(*caller, request.remote, std::move(socket), refusal);
    });
}

}  // namespace quabon::server
