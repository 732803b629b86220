#pragma once

#include <cstddef>
#include <string>

#include "services/cloud/database_path.h"

namespace quabon::server {

inline constexpr std::size_t kMaxFileBytes = 1024 * 1024;

// A file path is "Image/<user id>". Anyone signed in reads any picture; a player puts only its own.
std::string FileReadProblem(const services::DatabasePath& path);
std::string FilePutProblem(const std::string& caller, const services::DatabasePath& path, std::size_t bytes);

}  // namespace quabon::server
