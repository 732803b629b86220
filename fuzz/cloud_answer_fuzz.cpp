// The game's readers of quabon-server's answers: an HTTP answer of any status, type and body, read
// as a sign-in, a database value, a query's children and a push registration, is taken or refused
// without throwing.
#include <cstdlib>

#include "services/cloud/database_path.h"
#include "services/cloud/remote_answers.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    if (size < 2) return 0;
    platform::HttpResponse response;
    response.status = data[0] % 8 == 0 ? 200 : 100 + data[0] * 2;
    if (data[1] & 1) response.headers.emplace_back("content-type", "application/json");
    if (data[1] & 2) response.failure = platform::HttpFailure::Timeout;
    response.body.assign(reinterpret_cast<const char*>(data) + 2, size - 2);
    auto answer = services::read_remote_answer(response);
    if (auto session = services::read_session_answer(answer); session && !services::DatabasePath::valid_segment(session->uid))
        std::abort();
    (void)services::read_value_answer(answer);
    (void)services::read_children_answer(answer);
    (void)services::read_push_token_answer(answer);
    return 0;
}
