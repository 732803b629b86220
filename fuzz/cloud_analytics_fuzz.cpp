// Analytics events of any body: kept or refused with a 400, never a 500.
#include "fuzz/cloud_server.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    auto& server = fuzzing::Server();
    auto answer = server.router.Dispatch(
        server.Post("/cloud/analytics/event", std::string_view(reinterpret_cast<const char*>(data), size)));
    if (answer.status != 200 && answer.status != 400) std::abort();
    return 0;
}
