/*
 * Notes what was asked of the database, then either refuses through the gate or forwards the call
 * and passes the inner answer through the gate. Paths are noted before the failure check, so
 * refused calls show up in the lists too. The flags are read when the call is made; switching one
 * later does not change an answer already under way.
 */
#include "tests/services/doubles/controlled_cloud_database.h"

namespace services::testing {

engine::AsyncResultPtr<CloudDatabase::ValueResult> ControlledCloudDatabase::get_value(std::string_view path) {
    read_paths.emplace_back(path);
    if (fail_reads) return gate_.answer(ValueResult(platform::Error{"read refused on purpose"}));
    return gate_.pass(inner_.get_value(path));
}

engine::AsyncResultPtr<platform::Status> ControlledCloudDatabase::set_raw_json(std::string_view path,
                                                                                std::string_view json) {
    written_paths.emplace_back(path);
    written_json.emplace_back(json);
    if (fail_writes) return gate_.answer(platform::Status(platform::Error{"write refused on purpose"}));
    return gate_.pass(inner_.set_raw_json(path, json));
}

// Obeys fail_writes like the other changes, but adds nothing to written_paths or written_json.
engine::AsyncResultPtr<platform::Status> ControlledCloudDatabase::remove(std::string_view path) {
    if (fail_writes) return gate_.answer(platform::Status(platform::Error{"remove refused on purpose"}));
    return gate_.pass(inner_.remove(path));
}

engine::AsyncResultPtr<platform::Status> ControlledCloudDatabase::set_value(std::string_view path,
                                                                            const nlohmann::json& value) {
    written_paths.emplace_back(path);
    // dump() writes compact text with sorted keys, so {"b": 2, "a": 1} is noted as {"a":1,"b":2},
    // while set_raw_json notes the caller's text unchanged.
    written_json.emplace_back(value.dump());
    if (fail_writes) return gate_.answer(platform::Status(platform::Error{"write refused on purpose"}));
    return gate_.pass(inner_.set_value(path, value));
}

engine::AsyncResultPtr<platform::Status> ControlledCloudDatabase::update_children(std::string_view path,
                                                                                  const nlohmann::json& children) {
    written_paths.emplace_back(path);
    written_json.emplace_back(children.dump());
    if (fail_writes) return gate_.answer(platform::Status(platform::Error{"update refused on purpose"}));
    return gate_.pass(inner_.update_children(path, children));
}

engine::AsyncResultPtr<CloudDatabase::ChildrenResult> ControlledCloudDatabase::query_children(
    std::string_view path, const ChildQuery& query) {
    read_paths.emplace_back(path);
    // get_value adds to read_paths but not here, so after one plain read the first query is
    // queries[0] with its path at read_paths[1].
    queries.push_back(query);
    if (fail_reads) return gate_.answer(ChildrenResult(platform::Error{"query refused on purpose"}));
    return gate_.pass(inner_.query_children(path, query));
}

}  // namespace services::testing
