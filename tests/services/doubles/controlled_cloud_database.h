/*
 * Lets a test put code that uses a cloud database through refusals, late answers and answers out
 * of order. The test sets the flags or holds the gate, runs the code, then looks at the recorded
 * lists. Holding delays only the answer: the inner call has already been made by then.
 */
#pragma once

#include <string>
#include <vector>

#include "services/cloud/cloud_database.h"
#include "tests/services/doubles/answer_gate.h"

namespace services::testing {

// A cloud database that fails, delays or reorders on purpose, over a real implementation. Writes
// that fail on purpose never reach the inner database.
class ControlledCloudDatabase final : public CloudDatabase {
public:
    explicit ControlledCloudDatabase(CloudDatabase& inner) : inner_(inner) {}

    AnswerGate& gate() { return gate_; }
    bool fail_reads = false;
    bool fail_writes = false;
    // Entry i here belongs to entry i of written_json, since the methods that add to one add to
    // the other.
    std::vector<std::string> written_paths;
    std::vector<std::string> written_json;
    std::vector<std::string> read_paths;
    std::vector<ChildQuery> queries;  // beside their paths in read_paths

    engine::AsyncResultPtr<ValueResult> get_value(std::string_view path) override;
    engine::AsyncResultPtr<platform::Status> set_raw_json(std::string_view path, std::string_view json) override;
    engine::AsyncResultPtr<platform::Status> remove(std::string_view path) override;
    engine::AsyncResultPtr<platform::Status> set_value(std::string_view path, const nlohmann::json& value) override;
    engine::AsyncResultPtr<platform::Status> update_children(std::string_view path,
                                                             const nlohmann::json& children) override;
    engine::AsyncResultPtr<ChildrenResult> query_children(std::string_view path, const ChildQuery& query) override;
    // Listeners bypass the gate, the flags and the lists, so one can hear of a change whose writer
    // is still waiting for a held answer.
    ListenerId add_value_listener(std::string_view path, ValueListener listener) override {
        return inner_.add_value_listener(path, std::move(listener));
    }
    void remove_value_listener(ListenerId id) override { inner_.remove_value_listener(id); }

private:
    // Only a reference is kept, so the inner database must outlive this object.
    CloudDatabase& inner_;
    AnswerGate gate_;
};

}  // namespace services::testing
