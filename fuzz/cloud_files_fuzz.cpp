// File puts (a query and bytes, split at the first newline) and gets (a JSON body): a refused put
// keeps the caller's picture, a stored one holds exactly the bytes sent, and nobody else's changes.
#include "fuzz/cloud_server.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    auto& server = fuzzing::Server();
    auto [route, rest] = fuzzing::RouteAndRest(data, size, 2);
    auto others = server.Others();
    auto mine_path = fuzzing::CloudServer::Path("Image/" + server.me.uid);
    auto mine = server.files->Get(mine_path, quabon::server::kMaxFileBytes);
    quabon::server::Response answer;
    std::string_view body = rest;
    if (route == 0) {
        std::size_t cut = rest.find('\n');
        std::string_view query = rest.substr(0, cut);
        body = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
        answer = server.router.Dispatch(server.Post("/cloud/files/put", body, query));
        auto now = server.files->Get(mine_path, quabon::server::kMaxFileBytes);
        if (answer.status == 200 ? now != server.WithIds(body) : now != mine) std::abort();
    } else {
        answer = server.router.Dispatch(server.Post("/cloud/files/get", body));
    }
    if (answer.status == 500) std::abort();
    if (!(server.Others() == others)) std::abort();
    return 0;
}
