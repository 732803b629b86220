// A live connection's client frames (one per line: listen, unlisten, resume with a version, or any
// bytes), then a change to the caller's record: every frame the server sends is one JSON object with
// an event, none shows another player's private fields, and a closed connection hears nothing more.
#include "fuzz/cloud_server.h"

namespace {

struct Socket final : quabon::server::LiveSocket {
    bool closed = false;
    bool quoted_secret = false;  // an error may quote the frame; only a secret it did not carry is a leak
    bool sent_after_close = false;
    void Send(std::string text) override {
        if (closed) sent_after_close = true;
        auto event = nlohmann::json::parse(text, nullptr, false);
        if (!event.is_object() || !event.contains("event") ||
            (!quoted_secret && text.find(fuzzing::kOtherSecret) != std::string::npos))
            std::abort();
    }
    void Close() override { closed = true; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    auto& server = fuzzing::Server();
    auto others = server.Others();
    auto socket = std::make_shared<Socket>();
    quabon::server::Request request = server.Post(quabon::server::LiveHub::kPath, "");
    request.method = "GET";
    quabon::server::Response refusal;
    auto session = (*server.router.FindLive(quabon::server::LiveHub::kPath))(request, socket, refusal);
    if (!session) std::abort();
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    socket->quoted_secret = rest.find(fuzzing::kOtherSecret) != std::string_view::npos;
    while (!rest.empty() && !socket->closed) {
        std::size_t cut = rest.find('\n');
        session->OnMessage(server.WithIds(rest.substr(0, cut)));
        rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
    }
    // The transport ends a closed connection's session before it hears of later changes.
    bool closed = socket->closed;
    if (closed) session->OnClose();
    static int change = 0;
    if (!server.tree->Set(fuzzing::CloudServer::Path("users/" + server.me.uid + "/coinsCount"), ++change)) std::abort();
    if (socket->sent_after_close) std::abort();
    if (!closed) session->OnClose();
    if (server.live->connections() != 0) std::abort();
    if (!(server.Others() == others)) std::abort();
    return 0;
}
