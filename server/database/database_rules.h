#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "services/cloud/cloud_database.h"
#include "services/cloud/database_path.h"

namespace quabon::server {

inline constexpr std::size_t kMaxDatabaseBodyBytes = 65536;
inline constexpr std::size_t kMaxRecordText = 16384;
inline constexpr std::size_t kMaxQueryLimit = 100;

// What a caller may see at a path: its own record whole (users/<own id> and below), another
// player's public summary (users/<id>: only the public fields) or one public field of it; nothing
// else.
enum class ReadScope { Own, PublicRecord, PublicField, Refused };

ReadScope ScopeOfRead(const std::string& caller, const services::DatabasePath& path);
// The fields every player may read of another: those a summary shows (score, name, picture, the
// friend and request lists, the online id).
bool IsPublicField(std::string_view name);
// The stored value as the scope lets the caller see it.
nlohmann::json ReadableView(ReadScope scope, const nlohmann::json& stored);

// Why the caller may not make this change, or empty. A caller writes only inside its own record,
// and the record holds only its known fields with their types (strings at most kMaxRecordText bytes,
// integers within 32 bits, booleans).
std::string SetProblem(const std::string& caller, const services::DatabasePath& path, const nlohmann::json& value);
std::string UpdateProblem(const std::string& caller, const services::DatabasePath& path, const nlohmann::json& children);
std::string RemoveProblem(const std::string& caller, const services::DatabasePath& path);

// A query body {"path": "users", "order_by_child", "start_at"?, "limit", "limit_to_last"?}: only over
// "users", ordered by a public field, 1 to kMaxQueryLimit children.
std::string QueryProblem(const nlohmann::json& body, services::ChildQuery& out);

}  // namespace quabon::server
