// The server's query reader: any text is refused or read into keys and values that, written out
// again, read back the same; the log's masking takes any text.
#include <cstdlib>
#include <string>
#include <string_view>

#include "server/core/query.h"
#include "server/core/secrets.h"

namespace {

std::string Encode(std::string_view text) {
    static const char* kHex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        out += '%';
        out += kHex[c >> 4];
        out += kHex[c & 15];
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    quabon::server::PercentDecode(text);
    quabon::server::MaskQuery(text);
    auto query = quabon::server::ParseQuery(text);
    if (!query) return 0;
    std::string again;
    for (const auto& [key, value] : *query) {
        if (key.empty()) std::abort();
        if (!again.empty()) again += '&';
        again += Encode(key) + "=" + Encode(value);
    }
    if (quabon::server::ParseQuery(again) != query) std::abort();
    return 0;
}
