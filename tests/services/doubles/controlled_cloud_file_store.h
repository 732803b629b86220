#pragma once

#include <string>
#include <vector>

#include "services/cloud/cloud_file_store.h"
#include "tests/services/doubles/answer_gate.h"

namespace services::testing {

// A cloud file store that fails, delays or reorders on purpose, over a real implementation. Puts
// that fail on purpose never reach the inner store.
class ControlledCloudFileStore final : public CloudFileStore {
public:
    explicit ControlledCloudFileStore(CloudFileStore& inner) : inner_(inner) {}
    AnswerGate& gate() { return gate_; }

    bool fail_puts = false;
    bool fail_gets = false;
    std::vector<std::string> put_paths;
    std::vector<std::string> get_paths;

    engine::AsyncResultPtr<platform::Status> put_bytes(std::string_view path, std::string bytes) override {
        put_paths.emplace_back(path);
        if (fail_puts) return gate_.answer(platform::Status(platform::Error{"put refused on purpose"}));
        return gate_.pass(inner_.put_bytes(path, std::move(bytes)));
    }
    engine::AsyncResultPtr<platform::Result<std::string>> get_bytes(std::string_view path, std::size_t max_bytes) override {
        get_paths.emplace_back(path);
        if (fail_gets) return gate_.answer(platform::Result<std::string>(platform::Error{"get refused on purpose"}));
        return gate_.pass(inner_.get_bytes(path, max_bytes));
    }

private:
    CloudFileStore& inner_;
    AnswerGate gate_;
};

}  // namespace services::testing
