// The level generator's request: the first line is the Authorization header, the rest the query.
// A request is refused (400, 401) or answered with a grid of the asked letters (200) or none (422).
#include <cstdlib>
#include <string_view>

#include "server/core/secrets.h"
#include "server/levels/levels_rules.h"
#include "server/levels/levels_wire.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    using namespace quabon::server;
    static const LevelWordStore words(std::filesystem::path(QUABON_SOURCE_DIR) / "data");
    static const Router router = [] {
        Router r;
        AddLevelService(r, words, "fuzz-token-3Jk8Lm2Np7Qr5St");
        return r;
    }();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::size_t newline = text.find('\n');
    Request request;
    request.method = "GET";
    request.path = kLevelsPath;
    request.headers.emplace_back("Authorization", std::string(text.substr(0, newline)));
    if (newline != std::string_view::npos) request.query = std::string(text.substr(newline + 1));
    BearerToken(request.Header("Authorization"));
    Response answer = router.Dispatch(request);
    if (answer.status != 200 && answer.status != 400 && answer.status != 401 && answer.status != 422) std::abort();
    return 0;
}
