// A localisation table file (data/localization/<code>.json), loaded beside a fixed language list.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/log.h"
#include "platform/text/localization.h"

namespace {

// Memory-backed when the machine has it: every run writes and syncs a file.
std::filesystem::path ScratchRoot() {
    std::error_code error;
    return std::filesystem::is_directory("/dev/shm", error) ? std::filesystem::path("/dev/shm")
                                                            : std::filesystem::temp_directory_path();
}

std::filesystem::path Folder() {
    static const std::filesystem::path folder = [] {
        auto path = ScratchRoot() / ("quabon-fuzz-l10n-" + std::to_string(getpid()));
        std::filesystem::create_directories(path);
        static const std::filesystem::path remove_at_exit = path;
        std::atexit([] {
            std::error_code error;
            std::filesystem::remove_all(remove_at_exit, error);
        });
        std::ofstream(path / "languages.json") << R"(["en", "ar"])";
        std::ofstream(path / "ar.json") << R"({"Play": "\u0627\u0644\u0639\u0628"})";
        return path;
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::set_stderr_enabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    {
        std::ofstream out(Folder() / "en.json", std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    auto library = platform::Localization::load(Folder());
    if (!library) return 0;
    (*library)->start("en");
    (*library)->text("Play");
    (*library)->set_language("ar");
    (*library)->text("Play");
    (*library)->text("");
    return 0;
}
