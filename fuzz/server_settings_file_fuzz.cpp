// The operator's remote settings file: any text is refused with a reason or read into entries that
// each pass the settings rules, and every key is then answered.
#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "fuzz/scratch_folder.h"
#include "server/settings/settings_rules.h"
#include "server/settings/settings_store.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    using namespace quabon::server;
    static const std::filesystem::path file = fuzzing::NewScratchFolder("server-settings") / RemoteSettingsStore::kFileName;
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                  static_cast<std::streamsize>(size));
    RemoteSettingsValues values;
    try {
        values = RemoteSettingsStore::Parse(file);
    } catch (const std::runtime_error&) {
        return 0;
    }
    for (const auto& [key, value] : values) {
        if (!SettingsEntryProblem(key, value).empty()) std::abort();
        AnswerSettingsKey(values, key);
    }
    return 0;
}
