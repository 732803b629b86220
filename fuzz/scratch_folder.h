#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fuzzing {

// A folder of this process for targets that read files, removed at exit. Memory-backed when the
// machine has it: every run writes (and the store syncs) a file.
inline std::filesystem::path NewScratchFolder(const std::string& name) {
    std::error_code error;
    std::filesystem::path root = std::filesystem::is_directory("/dev/shm", error)
                                     ? std::filesystem::path("/dev/shm")
                                     : std::filesystem::temp_directory_path();
    static std::filesystem::path created;
    created = root / ("quabon-fuzz-" + name + "-" + std::to_string(getpid()));
    std::filesystem::create_directories(created);
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(created, ignored);
    });
    return created;
}

}  // namespace fuzzing
