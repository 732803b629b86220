// Database requests (get, set with a value or raw JSON, update, remove, query) with any body: a
// refused request leaves the store as it was, no request changes another player's record, and no
// answer shows another player's private fields.
#include "fuzz/cloud_server.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    auto& server = fuzzing::Server();
    auto [route, rest] = fuzzing::RouteAndRest(data, size, 5);
    static const char* kRoutes[] = {"/cloud/db/get", "/cloud/db/set", "/cloud/db/update", "/cloud/db/remove",
                                    "/cloud/db/query"};
    auto others = server.Others();
    auto users = server.tree->Read(fuzzing::CloudServer::Path("users"));
    auto answer = server.router.Dispatch(server.Post(kRoutes[route], rest));
    if (answer.status == 500) std::abort();
    if (!(server.Others() == others)) std::abort();
    if (answer.status != 200 && *server.tree->Read(fuzzing::CloudServer::Path("users")) != *users)
        std::abort();
    // An error may quote the request; only a secret the request did not carry is a leak.
    if (answer.body.find(fuzzing::kOtherSecret) != std::string::npos && rest.find(fuzzing::kOtherSecret) == std::string::npos)
        std::abort();
    return 0;
}
