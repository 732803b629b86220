// The server's own settings file (server.json): any text is refused with a reason or gives a token
// long enough to be a secret.
#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "fuzz/scratch_folder.h"
#include "server/core/server_config.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    using namespace quabon::server;
    static const std::filesystem::path folder = fuzzing::NewScratchFolder("server-config");
    std::ofstream(folder / "server.json", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    try {
        ServerConfig config = ServerConfig::Load(folder, folder);
        if (config.level_generator_token.size() < ServerConfig::kMinTokenLength) std::abort();
    } catch (const std::runtime_error&) {
    }
    return 0;
}
