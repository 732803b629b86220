#include "server/core/http_server.h"

#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <type_traits>
#include <vector>

#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <deque>

#include "server/core/request_log.h"
#include "server/core/request_reader.h"
#include "server/core/secrets.h"

namespace quabon::server {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = net::ip::tcp;

namespace {

constexpr std::chrono::seconds kHandshakeTimeout{10};
constexpr std::chrono::seconds kWriteTimeout{30};
constexpr std::chrono::seconds kLingerTimeout{2};
constexpr std::chrono::seconds kStopGrace{5};
constexpr std::size_t kMaxLingerBytes = 1 << 20;
// Room for a match message carrying a player's picture (1 MiB, base64); each service checks its own sizes.
constexpr std::size_t kMaxLiveMessageBytes = 1536 * 1024;
constexpr std::size_t kMaxLiveQueuedBytes = 8 << 20;

std::string Describe(std::string_view method, std::string_view target, bool has_authorization) {
    std::string text(method);
    text += ' ';
    std::size_t question = target.find('?');
    text.append(target.substr(0, question));
    if (question != std::string_view::npos) text += "?" + MaskQuery(target.substr(question + 1));
    if (has_authorization) text += " Authorization: ***";
    return text;
}

}  // namespace

class SessionBase {
public:
    virtual ~SessionBase() = default;
    // Ends the session once the request under way (if any) is answered.
    virtual void Shutdown() = 0;
    // Lets go of what the session holds, once the loop has stopped with the session still open (a
    // peer that never answered the close): a live session and its socket hold each other.
    virtual void Abandon() {}
};

class HttpServer::Impl {
public:
    Impl(HttpServerOptions options, const Router& router)
        : options_(std::move(options)),
          router_(router),
          contexts_(MakeContexts(ThreadCount())),
          ioc_(*contexts_.front()),
          strand_(net::make_strand(ioc_)),
          acceptor_(strand_),
          accept_pause_(strand_),
          signals_(strand_),
          stop_timer_(strand_),
          waiting_pool_(static_cast<std::size_t>(std::max(1, options_.waiting_threads))) {}

    int ThreadCount() const {
        if (options_.threads > 0) return options_.threads;
        return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 16u));
    }

    // One io_context per thread, each connection on one of them: no queue or lock is shared by all
    // threads, and what belongs to one connection runs on one thread.
    static std::vector<std::unique_ptr<net::io_context>> MakeContexts(int count) {
        std::vector<std::unique_ptr<net::io_context>> contexts;
        for (int i = 0; i < count; ++i) contexts.push_back(std::make_unique<net::io_context>(1));
        return contexts;
    }

    net::io_context& NextContext() { return *contexts_[next_context_++ % contexts_.size()]; }

    uint16_t Listen() {
        ReserveDescriptors();
        if (!options_.cert_file.empty()) {
            ssl_.emplace(net::ssl::context::tls_server);
            ssl_->set_options(net::ssl::context::default_workarounds | net::ssl::context::no_sslv2 |
                              net::ssl::context::no_sslv3 | net::ssl::context::no_tlsv1 |
                              net::ssl::context::no_tlsv1_1 | net::ssl::context::single_dh_use);
            beast::error_code ec;
            ssl_->use_certificate_chain_file(options_.cert_file.string(), ec);
            if (ec) throw std::runtime_error("cannot use certificate " + options_.cert_file.string() + ": " + ec.message());
            ssl_->use_private_key_file(options_.key_file.string(), net::ssl::context::pem, ec);
            if (ec) throw std::runtime_error("cannot use private key " + options_.key_file.string() + ": " + ec.message());
        }
        beast::error_code ec;
        tcp::resolver resolver(ioc_);
        auto endpoints = resolver.resolve(options_.host, std::to_string(options_.port),
                                          tcp::resolver::passive | tcp::resolver::numeric_service, ec);
        if (ec || endpoints.empty()) throw std::runtime_error("cannot resolve " + options_.host + ": " + ec.message());
        tcp::endpoint endpoint = endpoints.begin()->endpoint();
        acceptor_.open(endpoint.protocol(), ec);
        if (!ec) acceptor_.set_option(net::socket_base::reuse_address(true), ec);
        if (!ec) acceptor_.bind(endpoint, ec);
        if (!ec) acceptor_.listen(net::socket_base::max_listen_connections, ec);
        if (ec)
            throw std::runtime_error("cannot listen on " + options_.host + ":" + std::to_string(options_.port) + ": " +
                                     ec.message());
        // Caught from here on, before anyone learns the port, so a stop signal is never lost.
        if (options_.stop_on_signals) {
            signals_.add(SIGINT);
            signals_.add(SIGTERM);
            signals_.async_wait([this](const beast::error_code& ec, int signal) {
                if (ec) return;
                LogInfo(std::string("stopping on ") + (signal == SIGINT ? "SIGINT" : "SIGTERM"));
                DoStop();
            });
        }
        return acceptor_.local_endpoint().port();
    }

    void Run() {
        // Each context runs until the stop, even with no connection of its own meanwhile.
        for (auto& context : contexts_) guards_.emplace_back(net::make_work_guard(*context));
        net::dispatch(strand_, [this] { Accept(); });
        std::vector<std::thread> threads;
        for (std::size_t i = 1; i < contexts_.size(); ++i) threads.emplace_back([this, i] { RunLoop(*contexts_[i]); });
        RunLoop(ioc_);
        for (std::thread& t : threads) t.join();
        // The writes under way finish their commits before the stores close.
        waiting_pool_.join();
        std::vector<std::shared_ptr<SessionBase>> left;
        {
            std::lock_guard lock(mutex_);
            ran_out_ = true;
            for (auto& [raw, weak] : sessions_)
                if (auto session = weak.lock()) left.push_back(std::move(session));
        }
        for (auto& session : left) session->Abandon();
    }

    void Stop() {
        net::post(strand_, [this] { DoStop(); });
    }

    void Register(const std::shared_ptr<SessionBase>& session) {
        std::lock_guard lock(mutex_);
        sessions_[session.get()] = session;
    }

    void Unregister(SessionBase* session) {
        std::lock_guard lock(mutex_);
        sessions_.erase(session);
        // Sessions the stopped loop still held go with the io_context, after the strand.
        if (stopping_ && !ran_out_ && sessions_.empty()) net::post(strand_, [this] { stop_timer_.cancel(); });
    }

    // Whether another connection may open: past the descriptors the process may hold, less a reserve
    // for the listening socket and the stores, a new connection is closed at once, so accepting goes on.
    bool RoomForAnother() {
        std::lock_guard lock(mutex_);
        return sessions_.size() < max_sessions_;
    }

    const HttpServerOptions& options() const { return options_; }
    net::thread_pool& waiting_pool() { return waiting_pool_; }
    const Router& router() const { return router_; }
    net::ssl::context& ssl() { return *ssl_; }

private:
    void RunLoop(net::io_context& context) {
        for (;;) {
            try {
                context.run();
                return;
            } catch (const std::exception& e) {
                LogError(std::string("request handling failed: ") + e.what());
            }
        }
    }

    void Accept();

    void ReserveDescriptors() {
        rlimit limit{};
        if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return;
        if (limit.rlim_cur < limit.rlim_max) {
            limit.rlim_cur = limit.rlim_max;
            setrlimit(RLIMIT_NOFILE, &limit);
            getrlimit(RLIMIT_NOFILE, &limit);
        }
        constexpr rlim_t kReserve = 64;
        if (limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur > 2 * kReserve)
            max_sessions_ = static_cast<std::size_t>(limit.rlim_cur - kReserve);
    }

    void DoStop() {
        {
            std::lock_guard lock(mutex_);
            if (stopping_) return;
            stopping_ = true;
        }
        beast::error_code ec;
        acceptor_.close(ec);
        accept_pause_.cancel();
        signals_.cancel(ec);
        // Each context ends once its connections have.
        guards_.clear();
        std::vector<std::shared_ptr<SessionBase>> live;
        {
            std::lock_guard lock(mutex_);
            for (auto& [raw, weak] : sessions_)
                if (auto session = weak.lock()) live.push_back(std::move(session));
            if (sessions_.empty()) return;
        }
        for (auto& session : live) session->Shutdown();
        // A peer that never finishes its request does not hold the server up for long.
        stop_timer_.expires_after(kStopGrace);
        stop_timer_.async_wait([this](const beast::error_code& ec) {
            if (!ec)
                for (auto& context : contexts_) context->stop();
        });
    }

    // Declared before the io_context: sessions destroyed with it still unregister here.
    std::mutex mutex_;
    std::map<SessionBase*, std::weak_ptr<SessionBase>> sessions_;
    bool stopping_ = false;
    bool ran_out_ = false;  // the loop has returned for good
    std::size_t max_sessions_ = 1 << 20;

    HttpServerOptions options_;
    const Router& router_;
    std::optional<net::ssl::context> ssl_;
    std::vector<std::unique_ptr<net::io_context>> contexts_;
    net::io_context& ioc_;  // the first: the acceptor, the signals and the stop
    std::vector<net::executor_work_guard<net::io_context::executor_type>> guards_;
    std::size_t next_context_ = 0;  // on the strand
    net::strand<net::io_context::executor_type> strand_;
    tcp::acceptor acceptor_;
    net::steady_timer accept_pause_;
    net::signal_set signals_;
    net::steady_timer stop_timer_;
    net::thread_pool waiting_pool_;
};

namespace {

// One WebSocket after the upgrade. Reads one message at a time and hands it to the service's session;
// sends are queued and written one after another on the socket's strand.
template <class Stream>
class WsSession : public SessionBase, public LiveSocket, public std::enable_shared_from_this<WsSession<Stream>> {
public:
    WsSession(Stream&& stream, HttpServer::Impl& server, std::string remote)
        : server_(server), ws_(std::move(stream)), remote_(std::move(remote)) {}
    ~WsSession() override { server_.Unregister(this); }

    template <class Message>
    void Start(const Router::LiveHandler& handler, const Request& request, Message&& upgrade,
               std::string described) {
        server_.Register(this->shared_from_this());
        Response refusal = Response::Error(403, "refused");
        try {
            session_ = handler(request, this->shared_from_this(), refusal);
        } catch (const std::exception& e) {
            LogError(request.path + ": " + e.what());
            refusal = Response::Error(500, "internal error");
        }
        LogInfo(remote_ + " " + described + " -> " + (session_ ? "101" : std::to_string(refusal.status)));
        if (!session_) return RefuseUpgrade(refusal);
        ws_.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
        ws_.read_message_max(kMaxLiveMessageBytes);
        ws_.set_option(websocket::stream_base::decorator(
            [](websocket::response_type& res) { res.set(http::field::server, "quabon-server"); }));
        beast::get_lowest_layer(ws_).expires_never();
        ws_.async_accept(upgrade, [self = this->shared_from_this()](const beast::error_code& ec) {
            if (ec) return self->Finish();
            self->open_ = true;
            self->Read();
            self->WriteNext();
        });
    }

    // Written at once when called on the connection's own thread, else handed to that thread.
    void Send(std::string text) override {
        net::dispatch(ws_.get_executor(), [self = this->shared_from_this(), text = std::move(text)]() mutable {
            if (self->closed_) return;
            self->queued_bytes_ += text.size();
            // A client that stops reading is dropped rather than left to fill the server's memory.
            if (self->queued_bytes_ > kMaxLiveQueuedBytes) return self->CloseNow();
            self->outbox_.push_back(std::move(text));
            if (self->open_ && !self->writing_) self->WriteNext();
        });
    }

    void Close() override {
        net::post(ws_.get_executor(), [self = this->shared_from_this()] { self->CloseNow(); });
    }

    void Shutdown() override { Close(); }

    void Abandon() override {
        closed_ = finished_ = true;
        outbox_.clear();
        if (session_) session_->OnClose();
        session_.reset();
    }

private:
    void RefuseUpgrade(const Response& refusal) {
        auto response = std::make_shared<http::response<http::string_body>>();
        response->version(11);
        response->result(static_cast<unsigned>(refusal.status));
        response->set(http::field::server, "quabon-server");
        response->set(http::field::content_type, refusal.content_type);
        response->body() = refusal.body;
        response->keep_alive(false);
        response->prepare_payload();
        beast::get_lowest_layer(ws_).expires_after(kWriteTimeout);
        http::async_write(ws_.next_layer(), *response,
                          [self = this->shared_from_this(), response](const beast::error_code&, std::size_t) {
                              beast::error_code ignored;
                              beast::get_lowest_layer(self->ws_).socket().shutdown(tcp::socket::shutdown_both, ignored);
                          });
    }

    void Read() {
        ws_.async_read(buffer_, [self = this->shared_from_this()](const beast::error_code& ec, std::size_t) {
            // A message already read when a failed write finished the socket finds no session.
            if (ec || !self->session_) return self->Finish();
            std::string text = beast::buffers_to_string(self->buffer_.data());
            self->buffer_.consume(self->buffer_.size());
            try {
                self->session_->OnMessage(text);
            } catch (const std::exception& e) {
                LogError(std::string("live message failed: ") + e.what());
            }
            if (!self->closed_) self->Read();
        });
    }

    void WriteNext() {
        if (closed_ || outbox_.empty()) {
            writing_ = false;
            return;
        }
        writing_ = true;
        ws_.text(true);
        ws_.async_write(net::buffer(outbox_.front()),
                        [self = this->shared_from_this()](const beast::error_code& ec, std::size_t) {
                            // A socket finished while this write was out has dropped its queue.
                            if (self->finished_ || self->outbox_.empty()) return;
                            self->queued_bytes_ -= self->outbox_.front().size();
                            self->outbox_.pop_front();
                            if (ec) return self->Finish();
                            self->WriteNext();
                        });
    }

    void CloseNow() {
        if (closed_) return;
        if (!open_) return Finish();
        closed_ = true;
        ws_.async_close(websocket::close_code::going_away,
                        [self = this->shared_from_this()](const beast::error_code&) { self->Finish(); });
    }

    // Called once the socket is done for, whatever the cause.
    void Finish() {
        closed_ = true;
        outbox_.clear();
        queued_bytes_ = 0;
        if (finished_) return;
        finished_ = true;
        beast::error_code ignored;
        beast::get_lowest_layer(ws_).socket().close(ignored);
        if (session_) session_->OnClose();
        session_.reset();
    }

    HttpServer::Impl& server_;
    websocket::stream<Stream> ws_;
    std::string remote_;
    beast::flat_buffer buffer_;
    std::shared_ptr<LiveSession> session_;
    std::deque<std::string> outbox_;
    std::size_t queued_bytes_ = 0;
    bool open_ = false;
    bool writing_ = false;
    bool closed_ = false;
    bool finished_ = false;
};

template <bool kTls>
class Session : public SessionBase, public std::enable_shared_from_this<Session<kTls>> {
public:
    using Stream = std::conditional_t<kTls, beast::ssl_stream<beast::tcp_stream>, beast::tcp_stream>;

    Session(tcp::socket&& socket, HttpServer::Impl& server)
        : server_(server), stream_(MakeStream(std::move(socket))), buffer_(ReadBufferLimit(server.options().limits)) {
        beast::error_code ec;
        auto peer = beast::get_lowest_layer(stream_).socket().remote_endpoint(ec);
        remote_ = ec ? std::string("?") : peer.address().to_string();
    }
    ~Session() override { server_.Unregister(this); }

    void Start() {
        server_.Register(this->shared_from_this());
        net::dispatch(stream_.get_executor(), [self = this->shared_from_this()] { self->Begin(); });
    }

    void Shutdown() override {
        net::post(stream_.get_executor(), [self = this->shared_from_this()] {
            self->stopping_ = true;
            if (self->waiting_) beast::get_lowest_layer(self->stream_).cancel();
        });
    }

private:
    Stream MakeStream(tcp::socket&& socket) {
        if constexpr (kTls) {
            return Stream(std::move(socket), server_.ssl());
        } else {
            return Stream(std::move(socket));
        }
    }

    void Begin() {
        if constexpr (kTls) {
            beast::get_lowest_layer(stream_).expires_after(kHandshakeTimeout);
            waiting_ = true;
            stream_.async_handshake(net::ssl::stream_base::server,
                                    [self = this->shared_from_this()](const beast::error_code& ec) {
                                        self->waiting_ = false;
                                        if (ec) return;  // not a TLS client, or gone: nothing to answer
                                        self->Read();
                                    });
        } else {
            Read();
        }
    }

    void Read() {
        if (stopping_) return Close();
        const RequestLimits& limits = server_.options().limits;
        parser_.emplace();
        LimitParser(*parser_, limits);
        // The largest limit until the path is known: the parser checks a Content-Length with the header.
        std::size_t largest = limits.max_body_bytes;
        for (const auto& [path, bytes] : limits.larger_bodies) largest = std::max(largest, bytes);
        parser_->body_limit(largest);
        beast::get_lowest_layer(stream_).expires_after(limits.read_timeout);
        waiting_ = true;
        searched_ = 0;
        ReadHeaderBlock();
    }

    // The header block whole first, so its raw lines can be checked before the parser folds them.
    void ReadHeaderBlock() {
        std::string_view held(static_cast<const char*>(buffer_.data().data()), buffer_.size());
        std::size_t end = held.find("\r\n\r\n", searched_ > 3 ? searched_ - 3 : 0);
        if (end != std::string_view::npos) {
            if (HasFoldedLine(held.substr(0, end + 2))) {
                waiting_ = false;
                return Refuse(400, "a header field folded over two lines");
            }
            http::async_read_header(stream_, buffer_, *parser_, [self = this->shared_from_this()](const beast::error_code& ec, std::size_t) {
                if (ec) return self->OnRead(ec);
                self->ReadBody();
            });
            return;
        }
        searched_ = held.size();
        if (buffer_.size() >= buffer_.max_size()) {
            waiting_ = false;
            return Refuse(431, "request headers too large");
        }
        std::size_t room = std::min<std::size_t>(4096, buffer_.max_size() - buffer_.size());
        stream_.async_read_some(buffer_.prepare(room), [self = this->shared_from_this()](const beast::error_code& ec, std::size_t n) {
            self->buffer_.commit(n);
            if (ec) return self->OnRead(ec);
            self->ReadHeaderBlock();
        });
    }

    // The body limit depends on the path, known once the header is in.
    void ReadBody() {
        const RequestLimits& limits = server_.options().limits;
        std::string_view target = parser_->get().target();
        auto larger = limits.larger_bodies.find(target.substr(0, target.find('?')));
        std::size_t limit = larger != limits.larger_bodies.end() ? larger->second : limits.max_body_bytes;
        if (Refusal framing = FramingRefusal(parser_->get()); framing.status) {
            waiting_ = false;
            return Refuse(framing.status, framing.reason);
        }
        auto length = parser_->content_length();
        if (length && *length > limit) return Refuse(413, "request body too large");
        parser_->body_limit(limit);
        http::async_read(stream_, buffer_, *parser_,
                         [self = this->shared_from_this()](const beast::error_code& ec, std::size_t) { self->OnRead(ec); });
    }

    void OnRead(const beast::error_code& ec) {
        waiting_ = false;
        started_ = std::chrono::steady_clock::now();
        if (ec) {
            Refusal refusal = RefusalForReadError(ec, parser_ && parser_->is_header_done());
            return refusal.status ? Refuse(refusal.status, refusal.reason) : Close();
        }
        const auto& message = parser_->get();
        auto read = RequestFromMessage(message, server_.options().limits, remote_);
        if (auto* refusal = std::get_if<Refusal>(&read)) return Refuse(refusal->status, refusal->reason);
        Request& request = std::get<Request>(read);
        std::string_view target = message.target();
        described_ = Describe(request.method, target, message.find(http::field::authorization) != message.end());
        if (websocket::is_upgrade(message)) {
            if (const auto* live = server_.router().FindLive(request.path)) {
                // The stream moves to the WebSocket; this HTTP session ends here.
                // Each connection already keeps to one I/O thread's context, so the WebSocket stays on it.
                auto ws = std::make_shared<WsSession<Stream>>(std::move(stream_), server_, remote_);
                ws->Start(*live, request, parser_->release(), described_);
                return;
            }
        }
        if (server_.router().WaitsForCommit(request)) {
            // Answered from its own thread once committed; this connection reads nothing meanwhile.
            net::post(server_.waiting_pool(), [self = this->shared_from_this(), request = std::move(request),
                                               keep_alive = message.keep_alive()] {
                Response answer = self->server_.router().Dispatch(request);
                net::post(self->stream_.get_executor(), [self, answer = std::move(answer), keep_alive] { self->Send(answer, keep_alive); });
            });
            return;
        }
        Send(server_.router().Dispatch(request), message.keep_alive());
    }

    // Answers a request the server will not serve, then ends the connection: after a broken or
    // oversized request the rest of the stream cannot be trusted.
    void Refuse(int status, std::string_view reason) {
        if (parser_ && parser_->is_header_done()) {
            const auto& message = parser_->get();
            described_ = Describe(message.method_string(), message.target(),
                                  message.find(http::field::authorization) != message.end());
        } else {
            described_ = "(unreadable request)";
        }
        Send(Response::Error(status, reason), false);
    }

    void Send(const Response& answer, bool keep_alive) {
        response_ = {};
        response_.version(11);
        response_.result(static_cast<unsigned>(answer.status));
        response_.set(http::field::server, "quabon-server");
        response_.set(http::field::content_type, answer.content_type);
        response_.set(http::field::cache_control, "no-store");
        for (const auto& [name, value] : answer.headers) response_.set(name, value);
        response_.body() = answer.body;
        response_.keep_alive(keep_alive && !stopping_);
        response_.prepare_payload();
        auto elapsed = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started_).count();
        char timing[32];
        std::snprintf(timing, sizeof timing, "%.1fms", elapsed);
        LogInfo(remote_ + " " + described_ + " -> " + std::to_string(answer.status) + " " +
                std::to_string(answer.body.size()) + "B " + timing);
        beast::get_lowest_layer(stream_).expires_after(kWriteTimeout);
        http::async_write(stream_, response_,
                          [self = this->shared_from_this()](const beast::error_code& ec, std::size_t) {
                              if (ec) return;
                              if (!self->response_.keep_alive()) return self->Close();
                              self->Read();
                          });
    }

    // Ends the connection politely: our side is closed first, and what the peer still sends is read
    // and dropped for a moment, so the answer is not lost to a reset.
    void Close() {
        if constexpr (kTls) {
            beast::get_lowest_layer(stream_).expires_after(kLingerTimeout);
            waiting_ = true;
            stream_.async_shutdown([self = this->shared_from_this()](const beast::error_code&) {
                self->waiting_ = false;
                beast::error_code ignored;
                beast::get_lowest_layer(self->stream_).socket().shutdown(tcp::socket::shutdown_both, ignored);
            });
        } else {
            beast::error_code ignored;
            stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
            beast::get_lowest_layer(stream_).expires_after(kLingerTimeout);
            Drain();
        }
    }

    void Drain() {
        // A server that is stopping does not linger: its answer is written, and a keep-alive peer
        // would hold the stop for the whole linger.
        if (stopping_) return;
        waiting_ = true;
        stream_.async_read_some(net::buffer(drain_),
                                [self = this->shared_from_this()](const beast::error_code& ec, std::size_t n) {
                                    self->waiting_ = false;
                                    self->drained_ += n;
                                    if (ec || self->stopping_ || self->drained_ > kMaxLingerBytes) return;
                                    self->Drain();
                                });
    }

    HttpServer::Impl& server_;
    Stream stream_;
    beast::flat_buffer buffer_;
    std::optional<RequestParser> parser_;
    http::response<http::string_body> response_;
    std::string remote_;
    std::string described_;
    std::chrono::steady_clock::time_point started_;
    std::array<char, 4096> drain_{};
    std::size_t drained_ = 0;
    std::size_t searched_ = 0;  // bytes of the buffer already searched for the header's end
    bool waiting_ = false;   // an operation waits on the peer; a shutdown may cancel it
    bool stopping_ = false;
    bool ran_out_ = false;  // the loop has returned for good
};

}  // namespace

void HttpServer::Impl::Accept() {
    acceptor_.async_accept(NextContext(), [this](const beast::error_code& ec, tcp::socket socket) {
        if (ec) {
            if (!acceptor_.is_open()) return;
            // Out of descriptors or the like: wait a little rather than spin.
            LogError("accept failed: " + ec.message());
            accept_pause_.expires_after(std::chrono::milliseconds(100));
            accept_pause_.async_wait([this](const beast::error_code& wait) {
                if (!wait && acceptor_.is_open()) Accept();
            });
            return;
        }
        beast::error_code ignored;
        if (!RoomForAnother()) {
            socket.close(ignored);
            return Accept();
        }
        socket.set_option(tcp::no_delay(true), ignored);
        if (ssl_) {
            std::make_shared<Session<true>>(std::move(socket), *this)->Start();
        } else {
            std::make_shared<Session<false>>(std::move(socket), *this)->Start();
        }
        Accept();
    });
}

HttpServer::HttpServer(HttpServerOptions options, const Router& router)
    : impl_(std::make_unique<Impl>(std::move(options), router)) {}
HttpServer::~HttpServer() = default;
uint16_t HttpServer::Listen() { return impl_->Listen(); }
void HttpServer::Run() { impl_->Run(); }
void HttpServer::Stop() { impl_->Stop(); }

}  // namespace quabon::server
