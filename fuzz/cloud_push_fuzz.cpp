// Push registration and sending with any body: a registration hands the caller a well-formed token
// of its own and never takes another device's.
#include "fuzz/cloud_server.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    auto& server = fuzzing::Server();
    auto [route, rest] = fuzzing::RouteAndRest(data, size, 2);
    auto others = server.Others();
    quabon::server::Response answer;
    if (route == 0) {
        answer = server.router.Dispatch(server.Post("/cloud/push/register", rest));
        if (answer.status == 200) {
            auto token = nlohmann::json::parse(answer.body).at("token").get<std::string>();
            if (!quabon::server::WellFormedPushToken(token) || server.push->UserOf(token) != server.me.uid) std::abort();
        }
    } else {
        auto request = server.Post("/cloud/push/send", rest);
        request.headers = {{"Authorization", std::string("Bearer ") + fuzzing::kSenderToken}};
        answer = server.router.Dispatch(request);
    }
    if (answer.status == 500) std::abort();
    if (!(server.Others() == others)) std::abort();
    return 0;
}
