// A localisation table file (data/localization/<code>.json), loaded beside a fixed language list.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/log.h"
#include "fuzz/scratch_folder.h"
#include "platform/text/localization.h"

namespace {

std::filesystem::path Folder() {
    // Runs once, on the first call, so the language list and the Arabic table stay fixed while
    // each run replaces only en.json. Both temporary streams close at the end of their statements.
    static const std::filesystem::path folder = [] {
        auto path = fuzzing::NewScratchFolder("l10n");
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
        // Opening truncates the file, so a shorter input keeps no tail of the previous one. The
        // enclosing block closes the stream, which flushes the bytes before load reads them.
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
