// Bytes on a connection, read as the server reads them: Beast's parser held to the server's limits,
// the checks that turn a message into a request, then the router with the settings and level
// services. Each request is refused with a 4xx/5xx of its own or answered; none makes a handler throw.
#include <cstdlib>
#include <fstream>
#include <memory>
#include <variant>

#include <boost/beast/http/error.hpp>

#include "fuzz/scratch_folder.h"
#include "server/core/request_reader.h"
#include "server/levels/levels_wire.h"
#include "server/settings/settings_wire.h"

namespace {

using namespace quabon::server;
namespace http = boost::beast::http;

constexpr const char* kToken = "fuzz-token-3Jk8Lm2Np7Qr5St";

struct Services {
    std::filesystem::path folder = fuzzing::NewScratchFolder("server-request");
    std::unique_ptr<RemoteSettingsStore> settings;
    std::unique_ptr<LevelWordStore> words;
    Router router;

    Services() {
        std::filesystem::path assets = std::filesystem::path(QUABON_SOURCE_DIR) / "data";
        std::filesystem::copy_file(assets / "server" / RemoteSettingsStore::kFileName,
                                   folder / RemoteSettingsStore::kFileName);
        settings = std::make_unique<RemoteSettingsStore>(folder / RemoteSettingsStore::kFileName);
        words = std::make_unique<LevelWordStore>(assets);
        AddSettingsService(router, *settings);
        AddLevelService(router, *words, kToken);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    static Services services;
    RequestLimits limits;
    boost::asio::const_buffer rest(data, size);
    // A keep-alive connection: requests one after another until the bytes end or one is refused.
    for (int message = 0; message < 16; ++message) {
        RequestParser parser;
        LimitParser(parser, limits);
        parser.eager(true);
        // The header block is checked raw before it is parsed, as the server does.
        std::string_view held(static_cast<const char*>(rest.data()), rest.size());
        std::size_t header_end = held.find("\r\n\r\n");
        if (header_end != std::string_view::npos && HasFoldedLine(held.substr(0, header_end + 2))) return 0;
        boost::beast::error_code ec;
        while (rest.size() > 0 && !parser.is_done()) {
            std::size_t used = parser.put(rest, ec);
            rest += used;
            if (ec == http::error::need_more) {
                ec = {};
                if (used == 0) {
                    // The server's read buffer holds no more than this: past it the request is refused.
                    if (rest.size() >= ReadBufferLimit(limits)) ec = http::error::buffer_overflow;
                    break;  // the parser waits for bytes that never come
                }
            } else if (ec) {
                break;
            }
        }
        if (!ec && !parser.is_done()) parser.put_eof(ec);
        if (ec) {
            Refusal refusal = RefusalForReadError(ec, parser.is_header_done());
            if (refusal.status != 0 && refusal.status != 400 && refusal.status != 413 && refusal.status != 431)
                std::abort();
            return 0;
        }
        if (parser.is_header_done() && FramingRefusal(parser.get()).status == 0 && parser.chunked() &&
            parser.get().find(http::field::content_length) != parser.get().end())
            std::abort();  // framing two readers could take two ways
        auto read = RequestFromMessage(parser.get(), limits, "127.0.0.1");
        if (auto* refusal = std::get_if<Refusal>(&read)) {
            if (refusal->status < 400) std::abort();
            return 0;
        }
        Response answer = services.router.Dispatch(std::get<Request>(read));
        if (answer.status == 500) std::abort();  // a handler threw
        if (!parser.get().keep_alive() || rest.size() == 0) return 0;
    }
    return 0;
}
