/*
 * Runs an ordered query over a JSON object in memory. Each child is paired with its order value,
 * the pairs are sorted, the range is cut by start_at and then by limit, and what remains is copied
 * out. The sort and the start_at cut share compare_order_values, so they agree on the order.
 */
#include "services/cloud/child_query.h"

#include <algorithm>

namespace services {
namespace {

// Values of different rank compare by rank alone, so the number 10 comes before the string "1".
// Arrays and objects share the last rank.
int rank(const nlohmann::json& v) {
    if (v.is_null()) return 0;
    if (v.is_boolean()) return v.get<bool>() ? 2 : 1;
    if (v.is_number()) return 3;
    if (v.is_string()) return 4;
    return 5;
}

}  // namespace

int compare_order_values(const nlohmann::json& a, const nlohmann::json& b) {
    int ra = rank(a), rb = rank(b);
    if (ra != rb) return ra < rb ? -1 : 1;
    if (ra == 3) {
        double x = a.get<double>(), y = b.get<double>();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (ra == 4) {
        int c = a.get_ref<const std::string&>().compare(b.get_ref<const std::string&>());
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    // Nulls, equal booleans, and arrays or objects count as equal here, which leaves their order
    // to the child key.
    return 0;
}

CloudDatabase::Children apply_child_query(const nlohmann::json& node, const ChildQuery& query) {
    struct Entry {
        nlohmann::json order;
        std::string key;
        // Points into node, so children that the cuts drop are never copied.
        const nlohmann::json* value;
    };
    std::vector<Entry> entries;
    if (node.is_object()) {
        for (const auto& [key, child] : node.items()) {
            nlohmann::json order;
            // Otherwise order stays null, which sorts the child first.
            if (child.is_object() && child.contains(query.order_by_child)) order = child.at(query.order_by_child);
            entries.push_back({std::move(order), key, &child});
        }
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        int c = compare_order_values(a.order, b.order);
        // Keys are unique within an object, so the order is fully determined.
        return c != 0 ? c < 0 : a.key < b.key;
    });
    auto first = entries.begin();
    // The entries are sorted, so everything after the first match belongs too. Without a match the
    // range is empty.
    if (query.start_at)
        first = std::find_if(entries.begin(), entries.end(),
                             [&](const Entry& e) { return compare_order_values(e.order, *query.start_at) >= 0; });
    auto last = entries.end();
    // Counts what start_at left. With order values 1 to 5, start_at 2 and limit 3, the first three
    // are 2, 3, 4 and the last three 3, 4, 5, still ascending.
    if (query.limit > 0 && static_cast<std::size_t>(last - first) > query.limit) {
        if (query.limit_to_last)
            first = last - static_cast<std::ptrdiff_t>(query.limit);
        else
            last = first + static_cast<std::ptrdiff_t>(query.limit);
    }
    CloudDatabase::Children out;
    for (auto it = first; it != last; ++it) out.emplace_back(it->key, *it->value);
    return out;
}

}  // namespace services
