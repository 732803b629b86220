// quabon-server's command line: the input's NUL-separated parts are its arguments. Options read or
// are refused with a reason; a port read is always one a socket can take.
#include <cstdlib>
#include <string>
#include <vector>

#include "server/core/server_options.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    std::vector<std::string> parts{"quabon-server"};
    std::string text(reinterpret_cast<const char*>(data), size);
    std::size_t start = 0;
    while (start <= text.size() && parts.size() < 64) {
        std::size_t end = text.find('\0', start);
        if (end == std::string::npos) end = text.size();
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    std::vector<const char*> argv;
    for (const auto& part : parts) argv.push_back(part.c_str());
    argv.push_back(nullptr);
    std::string error;
    auto options = quabon::server::ParseServerOptions(static_cast<int>(parts.size()), argv.data(), error);
    if (!options) {
        if (error.empty()) std::abort();
        return 0;
    }
    if (options->port < 0 || options->port > 65535 || options->data_dir.empty()) std::abort();
    if (options->cert_file.empty() != options->key_file.empty()) std::abort();
    return 0;
}
