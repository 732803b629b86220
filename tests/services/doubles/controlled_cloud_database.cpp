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

engine::AsyncResultPtr<platform::Status> ControlledCloudDatabase::remove(std::string_view path) {
    if (fail_writes) return gate_.answer(platform::Status(platform::Error{"remove refused on purpose"}));
    return gate_.pass(inner_.remove(path));
}

}  // namespace services::testing
