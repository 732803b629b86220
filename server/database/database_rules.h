#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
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

// A record as the leaderboard and the name search show it: its public fields cut to what those
// screens use (a name of at most kMaxShownName bytes, a picture and online id that are user ids, the
// friend lists empty), so an answer of kMaxQueryLimit records stays small whatever they hold.
inline constexpr std::size_t kMaxShownName = 64;
inline constexpr std::size_t kMaxShownId = 128;
nlohmann::json ListedView(const nlohmann::json& stored);

// Why the caller may not make this change, or empty. A caller writes only inside its own record,
// and the record holds only its known fields with their types (strings at most kMaxRecordText bytes,
// integers within the ranges the game reads, booleans: services/cloud/player_record_fields.h).
std::string SetProblem(const std::string& caller, const services::DatabasePath& path, const nlohmann::json& value);
std::string UpdateProblem(const std::string& caller, const services::DatabasePath& path, const nlohmann::json& children);
std::string RemoveProblem(const std::string& caller, const services::DatabasePath& path);

// Why a write that sets the caller's `PlayerCredit` from `last` (nothing: no value yet, read as 0) to
// `next` is refused, or empty: no play lowers it or raises it by more than one match result pays.
std::string CreditChangeProblem(std::optional<std::int64_t> last, std::int64_t next);
// The `PlayerCredit` a write of `value` at `path` sets, when it sets one (a number; anything else is
// refused by the other rules).
std::optional<std::int64_t> CreditWritten(const services::DatabasePath& path, const nlohmann::json& value, bool update);

// A query body {"path": "users", "order_by_child", "start_at"?, "limit", "limit_to_last"?}: only over
// "users", ordered by a public field, 1 to kMaxQueryLimit children.
std::string QueryProblem(const nlohmann::json& body, services::ChildQuery& out);

}  // namespace quabon::server
