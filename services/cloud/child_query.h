#pragma once

#include <nlohmann/json.hpp>

#include "services/cloud/cloud_database.h"

namespace services {

// The children of `node` (an object; anything else has none) picked and ordered as the query says.
CloudDatabase::Children apply_child_query(const nlohmann::json& node, const ChildQuery& query);

// The query's order of two order values (null for a missing child): negative, 0 or positive.
int compare_order_values(const nlohmann::json& a, const nlohmann::json& b);

}  // namespace services
