/*
 * Pushes database values to connected players as they change. A connection registers listeners by
 * path, the hub indexes them, and Changed looks up those at, above or below a changed path and has
 * each connection read and send the new value. Versions decide what goes out, so extra pushes cost
 * a read but send nothing twice. Three kinds of lock are used: the hub's for connections and
 * counts, one per connection for its listeners, and one per index stripe. A connection's lock may
 * be held while a stripe's is taken, so never take them the other way round.
 */
#include "server/live/live_hub.h"

#include <algorithm>

#include "platform/json/bounded_parse.h"

#include "server/auth/auth_wire.h"
#include "server/core/request_log.h"
#include "server/database/database_rules.h"

namespace quabon::server {

using services::DatabasePath;

// One player's socket with its listeners. The hub and its index hold only weak references to it,
// so whoever keeps the session from Open decides how long it lives, and OnClose has to run to
// clear its index entries and counts.
class LiveHub::Connection final : public LiveSession, public std::enable_shared_from_this<LiveHub::Connection> {
public:
    Connection(LiveHub& hub, std::uint64_t number, std::string uid, std::string remote, std::shared_ptr<LiveSocket> socket)
        : hub_(hub), number_(number), uid_(std::move(uid)), remote_(std::move(remote)), socket_(std::move(socket)) {}

    const std::string& uid() const { return uid_; }
    const std::string& remote() const { return remote_; }

    // Handles one client message. A message without a usable op or id closes the connection, while
    // a bad path or version only refuses that listener and leaves the others running.
    void OnMessage(std::string_view text) override {
        auto message = platform::json::parse_bounded(text);
        if (message.is_discarded() || !message.is_object()) return Fail("a live message is one JSON object");
        auto op = message.find("op");
        // Services claim ops by prefix before the id is looked at, so their messages need no
        // listener id. The first matching prefix takes the message.
        if (op != message.end() && op->is_string())
            for (auto& [prefix, service] : hub_.services_)
                if (op->get_ref<const std::string&>().starts_with(prefix))
                    return service->OnMessage(number_, uid_, socket_, message);
        auto id = message.find("id");
        if (op == message.end() || !op->is_string() || id == message.end() || !id->is_number_unsigned() ||
            id->get<std::uint64_t>() == 0)
            return Fail("a live message has an op and a listener id");
        std::uint64_t listener = id->get<std::uint64_t>();
        // Needs only the id; an id that is not registered is ignored.
        if (*op == "unlisten") return Forget(listener);
        if (*op != "listen") return Fail("unknown op");
        auto path_member = message.find("path");
        auto version_member = message.find("version");
        if (path_member == message.end() || !path_member->is_string() || version_member == message.end() ||
            !version_member->is_number_unsigned())
            return Refuse(listener, "a listener has a path and a version");
        auto path = DatabasePath::parse(path_member->get_ref<const std::string&>());
        if (!path) return Refuse(listener, path.error().message);
        // The scope is decided once here and kept with the listener, and each later push filters
        // the value by it.
        ReadScope scope = ScopeOfRead(uid_, *path);
        if (scope == ReadScope::Refused) return Refuse(listener, "this path is not readable by this player");
        std::uint64_t seen = version_member->get<std::uint64_t>();
        bool kept = false;
        std::optional<DatabasePath> replaced;
        {
            // Refuse() takes this lock itself: it is called after the lock is let go.
            std::lock_guard lock(mutex_);
            auto it = listeners_.find(listener);
            if (it != listeners_.end()) replaced = it->second.path;
            // Reusing an id replaces its listener and adds none, so it is allowed even at the
            // limit.
            if (listeners_.size() < kMaxListenersPerConnection || it != listeners_.end()) {
                // Version 0 means the client holds nothing, so `sent` starts false and the first
                // value goes out whatever its version. A client that reports 7 is sent a value
                // only from version 8 on.
                listeners_.insert_or_assign(listener, Listener{*path, scope, seen, seen != 0});
                kept = true;
            }
        }
        if (!kept) return Refuse(listener, "too many listeners");
        // The old path leaves the index, or changes there would keep waking an id that now listens
        // elsewhere.
        if (replaced) hub_.Unindex(*replaced, this, listener);
        // Indexed before the first value is read: a change committed after that read finds it.
        hub_.Index(*path, shared_from_this(), listener);
        Push(listener);
    }

    void OnClose() override {
        // Each service is told, including those this connection never sent a message to.
        for (auto& [prefix, service] : hub_.services_) service->OnClosed(number_);
        std::map<std::uint64_t, Listener> gone;
        {
            std::lock_guard lock(mutex_);
            // Emptied under the lock, so a push still on its way finds no listener and sends
            // nothing.
            gone.swap(listeners_);
        }
        for (const auto& [id, listener] : gone) hub_.Unindex(listener.path, this, id);
        // Last, because it gives the connection's place in the account and address limits back.
        hub_.Drop(this);
    }

    void PushAll() {
        // The ids are copied first because Push takes the same lock, and a listener may go while
        // the others are pushed.
        std::vector<std::uint64_t> ids;
        {
            std::lock_guard lock(mutex_);
            for (const auto& [id, listener] : listeners_) ids.push_back(id);
        }
        for (std::uint64_t id : ids) Push(id);
    }

    // Invalid UTF-8 in a stored value is replaced on the way out; the default handler would throw
    // instead.
    void Send(const nlohmann::json& event) { socket_->Send(event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)); }
    void Close() { socket_->Close(); }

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
        // Read without the lock, so two pushes may finish out of order. If one read version 7 and
        // the other 8, and 8 was sent first, the version test below drops the 7.
        auto value = hub_.tree_.ReadVersioned(*path);
        std::lock_guard lock(mutex_);
        auto it = listeners_.find(id);
        // The listener may have been forgotten during the read, so it is looked up again.
        if (it == listeners_.end()) return;
        if (!value) {
            socket_->Send(nlohmann::json{{"event", "refused"}, {"id", id}, {"error", "the value could not be read"}}.dump());
            // Copied before the erase, which destroys the listener that holds the path.
            DatabasePath gone = it->second.path;
            listeners_.erase(it);
            hub_.Unindex(gone, this, id);
            return;
        }
        Listener& listener = it->second;
        // `sent` is tested as well because a first value must go out even when its version is not
        // above the stored one.
        if (listener.sent && value->version <= listener.sent_version) return;
        listener.sent = true;
        listener.sent_version = value->version;
        Send({{"event", "value"}, {"id", id}, {"version", value->version}, {"value", ReadableView(listener.scope, value->value)}});
    }

private:
    struct Listener {
        // What one listener id stands for: its path, what the player may see there, and the newest
        // version the client is known to have.
        DatabasePath path;
        ReadScope scope;
        std::uint64_t sent_version;
        bool sent;
    };

    // Also drops a listener already registered under this id, so a client that listens again with
    // a bad path loses the old one too.
    void Refuse(std::uint64_t id, const std::string& error) {
        Forget(id);
        Send({{"event", "refused"}, {"id", id}, {"error", error}});
    }

    void Forget(std::uint64_t id) {
        std::optional<DatabasePath> gone;
        {
            std::lock_guard lock(mutex_);
            auto it = listeners_.find(id);
            if (it == listeners_.end()) return;
            gone = it->second.path;
            listeners_.erase(it);
        }
        // Done after the lock is released, with the path copied out of the erased entry.
        hub_.Unindex(*gone, this, id);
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

// Registers a new connection, or fills `refusal` and returns null. The limits are tested and the
// counts raised under one lock, so two openings at once cannot both take the last place.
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
    // Counted before uid and remote are moved into the connection below.
    ++per_account_[uid];
    ++per_address_[remote];
    auto connection = std::make_shared<Connection>(*this, next_connection_++, std::move(uid), std::move(remote), std::move(socket));
    connections_[connection.get()] = connection;
    return connection;
}

void LiveHub::Drop(Connection* connection) {
    std::lock_guard lock(mutex_);
    // Only the call that removes the entry lowers the counts, so a repeated close does not free a
    // second place.
    if (!connections_.erase(connection)) return;
    for (auto [counts, key] : {std::pair{&per_account_, &connection->uid()}, std::pair{&per_address_, &connection->remote()}}) {
        auto it = counts->find(*key);
        // A count that reaches zero is removed, so the maps do not keep players and addresses that
        // have left.
        if (it != counts->end() && --it->second == 0) counts->erase(it);
    }
}

std::size_t LiveHub::connections() const {
    std::lock_guard lock(mutex_);
    return connections_.size();
}

namespace {

// Whether `below` is the path `above` or lies under it, on path texts.
bool Contains(std::string_view above, std::string_view below) {
    // The slash test keeps siblings apart: "users/ab" starts with "users/a" but does not lie under
    // it.
    return below.starts_with(above) && (below.size() == above.size() || below[above.size()] == '/');
}

// The path's first segments up to its record, or all of it when shorter.
std::string_view RecordOf(std::string_view path, std::size_t depth) {
    // With a depth of 2, "a/b/c/d" finds slashes at 1 and 3 and gives "a/b", while "a/b" has no
    // second slash and is returned whole.
    std::size_t end = 0;
    for (std::size_t i = 0; i < depth; ++i) {
        end = path.find('/', end ? end + 1 : 0);
        if (end == std::string_view::npos) return path;
    }
    return path.substr(0, end);
}

}  // namespace

LiveHub::ListenerStripe& LiveHub::StripeOf(const DatabasePath& path) {
    // Hashes only the record part, so a record and everything under it share a stripe and a change
    // within one record needs just that stripe.
    return listener_stripes_[std::hash<std::string_view>{}(RecordOf(path.text(), kRecordDepth)) % kListenerStripes];
}

void LiveHub::Index(const DatabasePath& path, const std::shared_ptr<Connection>& connection, std::uint64_t id) {
    // A path shorter than a record covers many records and fits no single stripe, so it goes to
    // the separate wide list. Unindex must choose the same way, or it would search the wrong
    // place.
    bool wide = path.segments().size() < kRecordDepth;
    ListenerStripe& stripe = wide ? wide_ : StripeOf(path);
    std::lock_guard lock(stripe.mutex);
    stripe.by_path.emplace(path.text(), ListenerRef{connection.get(), connection, id});
    if (wide) ++wide_count_;
}

void LiveHub::Unindex(const DatabasePath& path, const Connection* connection, std::uint64_t id) {
    bool wide = path.segments().size() < kRecordDepth;
    ListenerStripe& stripe = wide ? wide_ : StripeOf(path);
    std::lock_guard lock(stripe.mutex);
    // Several connections, or several ids of one, may listen at the same path, so the entry is
    // matched on both connection and id.
    auto [first, last] = stripe.by_path.equal_range(path.text());
    for (auto it = first; it != last; ++it)
        if (it->second.connection == connection && it->second.id == id) {
            stripe.by_path.erase(it);
            if (wide) --wide_count_;
            return;
        }
}

// Collects listeners at, above and below the path. It only copies references while it holds a
// stripe lock and calls no connection.
void LiveHub::ListenersOf(const DatabasePath& path, std::vector<ListenerRef>& due) {
    const std::string& text = path.text();
    // Paths strictly below sort between text + "/" and text + "0".
    const std::string from = text + "/", to = text + "0";
    auto below = [&](ListenerStripe& stripe) {
        for (auto it = stripe.by_path.lower_bound(from); it != stripe.by_path.end() && it->first < to; ++it)
            due.push_back(it->second);
    };
    // A short path may have listeners below it in any stripe, so all are searched. Those at the
    // path or above it are wide and are found at the end.
    if (path.segments().size() < kRecordDepth) {
        for (ListenerStripe& stripe : listener_stripes_) {
            std::lock_guard lock(stripe.mutex);
            below(stripe);
        }
    } else {
        ListenerStripe& stripe = StripeOf(path);
        std::lock_guard lock(stripe.mutex);
        // At the path and above it, down to its record; then below it.
        for (std::size_t end = RecordOf(text, kRecordDepth).size();; end = text.find('/', end + 1)) {
            // With a record depth of 2, "a/b/c" looks up "a/b" and then "a/b/c". The search after
            // the last slash gives npos, which takes the whole text and ends the loop.
            auto [first, last] = stripe.by_path.equal_range(std::string_view(text).substr(0, end));
            for (auto it = first; it != last; ++it) due.push_back(it->second);
            if (end >= text.size()) break;
        }
        below(stripe);
    }
    // The counter spares changes the wide lock when nobody listens that broadly.
    if (wide_count_.load(std::memory_order_relaxed) == 0) return;
    std::lock_guard lock(wide_.mutex);
    for (const auto& [listened, ref] : wide_.by_path)
        if (Contains(listened, text) || Contains(text, listened)) due.push_back(ref);
}

// Called with the paths that were written. The values are read afresh by Push, so the list only
// says where to look.
void LiveHub::Changed(const std::vector<DatabasePath>& changed) {
    std::vector<ListenerRef> due;
    for (const auto& path : changed) ListenersOf(path, due);
    if (due.empty()) return;
    // A listener above two changed paths hears once.
    auto key = [](const ListenerRef& ref) { return std::pair(ref.connection, ref.id); };
    std::sort(due.begin(), due.end(), [&](const auto& a, const auto& b) { return key(a) < key(b); });
    // unique removes only neighbours, hence the sort on the same key. Changes to "a/b/c" and
    // "a/b/d" both find a listener on "a/b", which is then pushed once.
    due.erase(std::unique(due.begin(), due.end(), [&](const auto& a, const auto& b) { return key(a) == key(b); }), due.end());
    for (const auto& ref : due)
        if (auto connection = ref.alive.lock()) connection->Push(ref.id);
}

// Has all connections read their listeners again, for changes that did not come through Changed.
// Only values newer than what a client has are sent.
void LiveHub::CatchUp() {
    std::vector<std::shared_ptr<Connection>> live;
    {
        // The connections are held by strong references and the lock is let go before the pushes,
        // so slow reads do not block opening and closing.
        std::lock_guard lock(mutex_);
        for (auto& [raw, weak] : connections_)
            if (auto connection = weak.lock()) live.push_back(std::move(connection));
    }
    for (auto& connection : live) connection->PushAll();
}

std::size_t LiveHub::SendMessage(const std::string& uid, const nlohmann::json& message) {
    std::vector<std::shared_ptr<Connection>> live;
    {
        std::lock_guard lock(mutex_);
        for (auto& [raw, weak] : connections_)
            if (auto connection = weak.lock(); connection && connection->uid() == uid) live.push_back(std::move(connection));
    }
    for (auto& connection : live) connection->Send(message);
    // Counts the connections the message was handed to, 0 when the player has none; it does not
    // show that the message arrived.
    return live.size();
}

void LiveHub::CloseAll(const std::string& uid) {
    std::vector<std::shared_ptr<Connection>> live;
    {
        std::lock_guard lock(mutex_);
        for (auto& [raw, weak] : connections_)
            if (auto connection = weak.lock(); connection && connection->uid() == uid) live.push_back(std::move(connection));
    }
    // Closed outside the lock, since OnClose leads to Drop, which takes it. The counts fall only
    // there, so the account's places are not free before its sockets have closed.
    for (auto& connection : live) connection->Close();
}

void AddLiveService(Router& router, const AuthStore& auth, LiveHub& hub) {
    router.AddLive(LiveHub::kPath, [&auth, &hub](const Request& request, std::shared_ptr<LiveSocket> socket,
                                                 Response& refusal) -> std::shared_ptr<LiveSession> {
        auto caller = CallerOf(auth, request);
        // The token is checked when the connection opens, and the player id found then is used for
        // its whole life.
        if (!caller) {
            refusal = Unauthenticated();
            return nullptr;
        }
        return hub.Open(*caller, request.remote, std::move(socket), refusal);
    });
}

}  // namespace quabon::server
