#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/async_result.h"
#include "platform/common/result.h"

namespace services {

// The cloud file store: bytes kept at a path ("Image/<user id>", checked as a DatabasePath). Every
// answer arrives on the main thread in a later frame; calls fail without the internet.
class CloudFileStore {
public:
    // What one file may hold; a larger put is refused.
    static constexpr std::size_t kMaxFileBytes = 1024 * 1024;

    virtual ~CloudFileStore() = default;

    // Replaces the file at the path with the bytes.
    virtual engine::AsyncResultPtr<platform::Status> put_bytes(std::string_view path, std::string bytes) = 0;
    // The file's bytes; fails when there is none or it holds more than max_bytes.
    virtual engine::AsyncResultPtr<platform::Result<std::string>> get_bytes(std::string_view path,
                                                                            std::size_t max_bytes) = 0;
};

}  // namespace services
