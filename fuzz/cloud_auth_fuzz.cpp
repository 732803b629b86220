// Sign-in, link and delete requests: a body or a bearer header of any bytes is answered or refused
// (never 500), and a delete without the caller's token deletes nobody.
#include "fuzz/cloud_server.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    auto& server = fuzzing::Server();
    auto [route, rest] = fuzzing::RouteAndRest(data, size, 3);
    static const char* kRoutes[] = {"/cloud/auth/credential", "/cloud/auth/link", "/cloud/auth/delete"};
    auto request = server.Post(kRoutes[route], rest);
    if (route == 2) request.headers = {{"Authorization", std::string(rest)}};
    auto answer = server.router.Dispatch(request);
    if (answer.status == 500) std::abort();
    if (route == 2 && answer.status != 401) std::abort();
    if (server.auth->Authenticate(server.me.token) != server.me.uid) std::abort();
    if (server.auth->Authenticate(server.other.token) != server.other.uid) std::abort();
    return 0;
}
