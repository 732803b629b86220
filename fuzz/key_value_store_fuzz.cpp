// A prefs.db as found on disk: any bytes must open (or be refused) without a crash, and what opens
// must take a save and read back.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/log.h"
#include "fuzz/scratch_folder.h"
#include "platform/storage/key_value_store.h"

namespace {

std::filesystem::path Folder() {
    static const std::filesystem::path folder = [] {
        auto path = fuzzing::NewScratchFolder("kv");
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
    const std::filesystem::path file = Folder() / "prefs.db";
    // Each run starts from an empty folder: no store, no companions, no damaged files kept aside.
    for (const auto& entry : std::filesystem::directory_iterator(Folder())) std::filesystem::remove(entry.path());
    {
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    auto store = platform::KeyValueStore::open(file);
    if (!store) return 0;
    platform::KeyValueStore& kv = **store;
    kv.get_int("Current_Level");
    kv.get_string("SavedCareer");
    kv.get_float("Volume");
    kv.set_int("coinsCount", 7);
    kv.set_string("PlayerName", "fuzz");
    kv.delete_key("SavedDaily");
    if (kv.save()) {
        (*store).reset();
        auto again = platform::KeyValueStore::open(file);
        if (!again || (*again)->get_int("coinsCount") != 7) std::abort();  // a save that said yes was lost
    }
    return 0;
}
