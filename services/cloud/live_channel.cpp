/*
 * Keeps one WebSocket to the server alive and moves values, push messages and room events between
 * it and the main thread. The socket, outbox, retry timer and token belong to the thread that runs
 * ioc_: public calls post work there, and incoming events and failures travel back through queue_.
 * A connection is resolved, connected and handshaken, then reads in a loop and writes one message
 * at a time; an error at any of these steps leads to Lost, which schedules the next attempt.
 * generation_ ties each socket callback to its connection, so results of an abandoned one are
 * ignored.
 */
#include "services/cloud/live_channel.h"

#include <atomic>
#include <chrono>
#include <deque>
#include <string_view>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include "engine/log.h"
#include "services/cloud/remote_answers.h"
#include "services/later_frame.h"

namespace services {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = net::ip::tcp;

namespace {

// With no success in between, the waits are 50, 100, 200, 400, 800, 1600 and then 2000 ms, because
// the doubled 3200 is capped.
constexpr std::chrono::milliseconds kFirstRetry{50};
constexpr std::chrono::milliseconds kLastRetry{2000};
// Started after the name is resolved, so it covers the TCP connect and the WebSocket handshake
// together but not the lookup.
constexpr std::chrono::seconds kConnectTimeout{5};

}  // namespace

std::optional<LiveAddress> ParseLiveAddress(const std::string& base_url) {
    constexpr std::string_view scheme = "http://";
    if (base_url.rfind(scheme, 0) != 0) return std::nullopt;
    std::string rest = base_url.substr(scheme.size());
    // Without a slash find returns npos, and substr then keeps the whole rest.
    rest = rest.substr(0, rest.find('/'));
    LiveAddress out{{}, "80", rest};
    std::string_view host = rest;
    std::string_view port;
    if (!rest.empty() && rest.front() == '[') {
        // An IPv6 literal: its colons are inside the brackets; a port may follow them.
        const std::size_t close = rest.find(']');
        if (close == std::string::npos) return std::nullopt;
        host = std::string_view(rest).substr(1, close - 1);
        const std::string_view after = std::string_view(rest).substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':') return std::nullopt;
            port = after.substr(1);
        }
    } else if (const std::size_t colon = rest.rfind(':'); colon != std::string::npos) {
        host = std::string_view(rest).substr(0, colon);
        port = std::string_view(rest).substr(colon + 1);
    }
    if (host.empty()) return std::nullopt;
    out.host = std::string(host);
    if (!port.empty()) out.port = std::string(port);
    return out;
}

// Held by shared_ptr because the tasks posted to ioc_ and its pending callbacks keep a reference,
// so the object lives as long as they do. The private methods run on the io thread and use its
// state without a lock; calls from the main thread must post or take mutex_.
class LiveChannel::Impl : public std::enable_shared_from_this<LiveChannel::Impl> {
public:
    // work_ keeps run() from returning while nothing is pending, as is the case until a token
    // arrives.
    Impl(const std::string& base_url, engine::MainThreadQueue& queue)
        : queue_(queue), work_(net::make_work_guard(ioc_)), resolver_(ioc_), retry_(ioc_) {
        auto address = ParseLiveAddress(base_url);
        if (!address) {
            usable_ = false;  // https: the live channel would need TLS; calls still work
            return;
        }
        host_ = address->host;
        port_ = address->port;
        authority_ = address->authority;
    }

    void run() { ioc_.run(); }

    // Closing the socket and cancelling the timer and lookup make their callbacks finish early,
    // and dropping the work guard lets run() return after them. stopping_ is set first so that
    // Connect and Lost start nothing new.
    void stop() {
        net::post(ioc_, [self = shared_from_this()] {
            self->stopping_ = true;
            self->CloseSocket();
            self->retry_.cancel();
            self->resolver_.cancel();
            self->work_.reset();
        });
    }

    // The token is sent only in the handshake, so a change needs a new connection. CloseSocket
    // moves generation_ on, which keeps the old callbacks out of Lost, and cancelling the timer
    // keeps a waiting retry from connecting a second time.
    void set_token(std::optional<std::string> token) {
        net::post(ioc_, [self = shared_from_this(), token = std::move(token)] {
            self->token_ = token;
            self->CloseSocket();
            self->backoff_ = kFirstRetry;
            self->retry_.cancel();
            if (self->token_) self->Connect();
        });
    }

    // Registers the listener first and lets the io thread send it. If the socket is not open,
    // SendListen does nothing and Handshake sends it later, so the listener stays registered even
    // when its first call is a failure.
    LiveChannel::ListenerId listen(const std::string& path, ValueHandler handler) {
        auto call = std::make_shared<ValueHandler>(std::move(handler));
        ListenerId id;
        {
            std::lock_guard lock(mutex_);
            id = next_id_++;
            listeners_[id] = Listener{path, 0, call};
        }
        if (!connected_) {
            post_in_later_frame(queue_, [call] {
                if (*call) (*call)(platform::Error{"the cloud cannot be reached"});
            });
        }
        net::post(ioc_, [self = shared_from_this(), id] { self->SendListen(id); });
        return id;
    }

    // Emptying the function through the shared pointer also silences calls already in the queue,
    // since they test *call first. The lock protects the map, not the function, so this belongs on
    // the main thread, where those calls run.
    void unlisten(ListenerId id) {
        {
            std::lock_guard lock(mutex_);
            auto it = listeners_.find(id);
            if (it == listeners_.end()) return;
            *it->second.call = nullptr;
            listeners_.erase(it);
        }
        net::post(ioc_, [self = shared_from_this(), id] {
            self->Send(nlohmann::json{{"op", "unlisten"}, {"id", id}}.dump());
        });
    }

    // Replaces the pointer, not the function behind it, so a message already queued still goes to
    // the handler that was set when it was read.
    void set_message_handler(MessageHandler handler) {
        std::lock_guard lock(mutex_);
        message_handler_ = std::make_shared<MessageHandler>(std::move(handler));
    }

    void set_room_handler(RoomHandler handler) {
        std::lock_guard lock(mutex_);
        room_handler_ = std::make_shared<RoomHandler>(std::move(handler));
    }

    void send_room(std::string text) {
        net::post(ioc_, [self = shared_from_this(), text = std::move(text)]() mutable { self->Send(std::move(text)); });
    }

    // Leaves generation_ alone, unlike CloseSocket: the pending read then fails as part of the
    // current connection, and Lost does the reporting and the retry.
    void drop() {
        net::post(ioc_, [self = shared_from_this()] {
            if (self->ws_) {
                beast::error_code ignored;
                beast::get_lowest_layer(*self->ws_).socket().shutdown(tcp::socket::shutdown_both, ignored);
                beast::get_lowest_layer(*self->ws_).socket().close(ignored);
            }
        });
    }

    // Atomic because the main thread reads them while the io thread writes; open_ is the io
    // thread's own flag.
    std::atomic<bool> connected_{false};
    std::atomic<int> connections_{0};

private:
    // version is the last one received, 0 until a value has come. call is shared with queued
    // calls, so the function outlives the erased entry.
    struct Listener {
        std::string path;
        std::uint64_t version;
        std::shared_ptr<ValueHandler> call;
    };

    // A closed WebSocket stream cannot be opened again, so each attempt builds a new one. The
    // outbox is emptied because its messages were meant for the previous connection.
    void Connect() {
        if (stopping_ || !token_ || !usable_) return;
        ++generation_;
        ws_.emplace(ioc_);
        open_ = false;
        writing_ = false;
        outbox_.clear();
        int generation = generation_;
        resolver_.async_resolve(host_, port_, [self = shared_from_this(), generation](const beast::error_code& ec,
                                                                                      tcp::resolver::results_type results) {
            // Tested before ec: an abandoned attempt must not reach Lost, which would close the
            // newer socket and schedule another retry.
            if (generation != self->generation_) return;
            if (ec) return self->Lost();
            beast::get_lowest_layer(*self->ws_).expires_after(kConnectTimeout);
            beast::get_lowest_layer(*self->ws_).async_connect(
                results, [self, generation](const beast::error_code& ec, const tcp::endpoint&) {
                    if (generation != self->generation_) return;
                    if (ec) return self->Lost();
                    self->Handshake(generation);
                });
        });
    }

    // token_ holds a value here: Connect checked it, and a token change moves generation_ on,
    // which stops the connect callback before this call.
    void Handshake(int generation) {
        beast::error_code ignored;
        beast::get_lowest_layer(*ws_).socket().set_option(tcp::no_delay(true), ignored);
        std::string authorization = "Bearer " + *token_;
        ws_->set_option(websocket::stream_base::decorator(
            [authorization](websocket::request_type& req) { req.set(beast::http::field::authorization, authorization); }));
        ws_->async_handshake(authority_, "/cloud/live", [self = shared_from_this(), generation](const beast::error_code& ec) {
            if (generation != self->generation_) return;
            if (ec) return self->Lost();
            // The connect deadline has to go before the WebSocket timeouts take over, or it would
            // end the open connection five seconds after it was set.
            beast::get_lowest_layer(*self->ws_).expires_never();
            self->ws_->set_option(websocket::stream_base::timeout::suggested(beast::role_type::client));
            // Must come before the listens, since SendListen and Send do nothing while it is
            // false.
            self->open_ = true;
            self->connected_ = true;
            ++self->connections_;
            self->backoff_ = kFirstRetry;
            std::vector<ListenerId> ids;
            {
                // The ids are copied out because SendListen locks mutex_ itself, and that mutex is
                // not recursive.
                std::lock_guard lock(self->mutex_);
                for (const auto& [id, listener] : self->listeners_) ids.push_back(id);
            }
            for (ListenerId id : ids) self->SendListen(id);
            // Posted after the listens are in the outbox, so room ops sent in reply to it follow
            // them.
            self->ToRooms(nlohmann::json{{"event", "room.link"}});
            self->Read(generation);
        });
    }

    // Reads the entry at the time of sending, so a listener removed meanwhile is skipped, and one
    // that last saw version 7 asks with 7 after a reconnect.
    void SendListen(ListenerId id) {
        if (!open_) return;
        nlohmann::json message;
        {
            std::lock_guard lock(mutex_);
            auto it = listeners_.find(id);
            if (it == listeners_.end()) return;
            message = {{"op", "listen"}, {"id", id}, {"path", it->second.path}, {"version", it->second.version}};
        }
        Send(message.dump());
    }

    void Send(std::string text) {
        if (!open_) return;  // listens go out again on the next connection
        outbox_.push_back(std::move(text));
        if (!writing_) WriteNext(generation_);
    }

    // Beast allows one text write at a time, so each write is started from the callback of the one
    // before. The message stays at the front until then because net::buffer only points at its
    // text; push_back on a deque does not move it.
    void WriteNext(int generation) {
        if (outbox_.empty() || !open_) {
            writing_ = false;
            return;
        }
        writing_ = true;
        ws_->text(true);
        ws_->async_write(net::buffer(outbox_.front()), [self = shared_from_this(), generation](const beast::error_code& ec, std::size_t) {
            // After a reconnect the outbox belongs to the new connection, and popping here would
            // lose one of its messages.
            if (generation != self->generation_) return;
            self->outbox_.pop_front();
            if (ec) return self->Lost();
            self->WriteNext(generation);
        });
    }

    // The next read starts only after Handle returns, so versions are stored and calls queued in
    // the order the messages arrived.
    void Read(int generation) {
        ws_->async_read(buffer_, [self = shared_from_this(), generation](const beast::error_code& ec, std::size_t) {
            if (generation != self->generation_) return;
            if (ec) return self->Lost();
            std::string text = beast::buffers_to_string(self->buffer_.data());
            self->buffer_.consume(self->buffer_.size());
            self->Handle(text);
            self->Read(generation);
        });
    }

    void Handle(const std::string& text) {
        LiveEvent event = read_live_event(text);
        if (event.kind == LiveEvent::Kind::Room) return ToRooms(std::move(event.value));
        if (event.kind == LiveEvent::Kind::Message) {
            std::shared_ptr<MessageHandler> handler;
            {
                std::lock_guard lock(mutex_);
                handler = message_handler_;
            }
            if (handler)
                queue_.post([handler, message = std::move(event.message)] {
                    if (*handler) (*handler)(message);
                });
            return;
        }
        if (event.kind == LiveEvent::Kind::Error) engine::Log::warning("cloud live connection: the server refused a message");
        if (event.kind != LiveEvent::Kind::Value && event.kind != LiveEvent::Kind::Refused) return;
        std::shared_ptr<ValueHandler> call;
        platform::Result<nlohmann::json> value = platform::Error{"the cloud refused the listener"};
        {
            std::lock_guard lock(mutex_);
            auto it = listeners_.find(event.id);
            // A value still on its way when unlisten was called finds no entry and is dropped.
            if (it == listeners_.end()) return;
            call = it->second.call;
            if (event.kind == LiveEvent::Kind::Value) {
                it->second.version = event.version;
                value = std::move(event.value);
            } else {
                value = platform::Error{"the cloud refused the listener: " + event.error};
                // Erased so that a reconnect does not ask for it again; call keeps the function
                // alive for this last failure.
                listeners_.erase(it);
            }
        }
        auto shared = std::make_shared<platform::Result<nlohmann::json>>(std::move(value));
        queue_.post([call, shared] {
            if (*call) (*call)(*shared);
        });
    }

    void ToRooms(nlohmann::json event) {
        std::shared_ptr<RoomHandler> handler;
        {
            std::lock_guard lock(mutex_);
            handler = room_handler_;
        }
        if (!handler) return;
        queue_.post([handler, event = std::move(event)] {
            if (*handler) (*handler)(event);
        });
    }

    // The connection failed or dropped: listeners hear of it once, and a new one is tried later.
    void Lost() {
        // Read before the flags are cleared: failed attempts come through here too, and only the
        // loss of an open connection is reported.
        bool was_open = open_;
        open_ = false;
        connected_ = false;
        writing_ = false;
        outbox_.clear();
        ++generation_;
        CloseSocket();
        if (was_open) {
            std::vector<std::shared_ptr<ValueHandler>> calls;
            {
                std::lock_guard lock(mutex_);
                for (const auto& [id, listener] : listeners_) calls.push_back(listener.call);
            }
            for (auto& call : calls)
                queue_.post([call] {
                    if (*call) (*call)(platform::Error{"the connection to the cloud was lost"});
                });
            ToRooms(nlohmann::json{{"event", "room.down"}});
        }
        if (stopping_ || !token_) return;
        // Waits the current backoff and doubles it for the next failure; a completed handshake
        // sets it back to 50 ms.
        retry_.expires_after(backoff_);
        backoff_ = std::min(backoff_ * 2, kLastRetry);
        retry_.async_wait([self = shared_from_this()](const beast::error_code& ec) {
            // A cancelled wait also ends here, with an error, and must not connect.
            if (!ec) self->Connect();
        });
    }

    // Moves generation_ on before closing, so callbacks aborted by the close see an old number and
    // do not call Lost.
    void CloseSocket() {
        ++generation_;
        open_ = false;
        connected_ = false;
        if (ws_) {
            beast::error_code ignored;
            beast::get_lowest_layer(*ws_).socket().close(ignored);
        }
    }

    engine::MainThreadQueue& queue_;
    // Declared before work_, resolver_ and retry_, which are built from it and must be destroyed
    // first.
    net::io_context ioc_;
    net::executor_work_guard<net::io_context::executor_type> work_;
    tcp::resolver resolver_;
    net::steady_timer retry_;
    std::optional<websocket::stream<beast::tcp_stream>> ws_;
    beast::flat_buffer buffer_;
    std::deque<std::string> outbox_;
    std::string host_, port_, authority_;
    bool usable_ = true;
    std::optional<std::string> token_;
    std::chrono::milliseconds backoff_ = kFirstRetry;
    int generation_ = 0;
    bool open_ = false;
    bool writing_ = false;
    bool stopping_ = false;

    // Shared with the main thread.
    std::mutex mutex_;
    std::map<ListenerId, Listener> listeners_;
    ListenerId next_id_ = 1;
    std::shared_ptr<MessageHandler> message_handler_;
    std::shared_ptr<RoomHandler> room_handler_;
};

LiveChannel::LiveChannel(const std::string& base_url, engine::MainThreadQueue& queue)
    : impl_(std::make_shared<Impl>(base_url, queue)) {
    thread_ = std::thread([impl = impl_] { impl->run(); });
}

LiveChannel::~LiveChannel() {
    // stop() only posts its work, so the join waits until the io thread has run it and left run().
    impl_->stop();
    thread_.join();
}

void LiveChannel::set_token(std::optional<std::string> token) { impl_->set_token(std::move(token)); }
LiveChannel::ListenerId LiveChannel::listen(const std::string& path, ValueHandler handler) {
    return impl_->listen(path, std::move(handler));
}
void LiveChannel::unlisten(ListenerId id) { impl_->unlisten(id); }
void LiveChannel::set_message_handler(MessageHandler handler) { impl_->set_message_handler(std::move(handler)); }
void LiveChannel::set_room_handler(RoomHandler handler) { impl_->set_room_handler(std::move(handler)); }
void LiveChannel::send_room(const nlohmann::json& op) {
    // With replace, bytes that are not valid UTF-8 go out as U+FFFD instead of making dump throw.
    impl_->send_room(op.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}
bool LiveChannel::connected() const { return impl_->connected_; }
int LiveChannel::connections_made() const { return impl_->connections_; }
void LiveChannel::drop_connection() { impl_->drop(); }

}  // namespace services
