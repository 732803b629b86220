#pragma once

#include <optional>

#include "services/cloud/cloud_auth.h"
#include "tests/services/doubles/answer_gate.h"

namespace services::testing {

// Cloud sign-in that fails, delays or reorders on purpose, over a real implementation.
class ControlledCloudAuth final : public CloudAuth {
public:
    explicit ControlledCloudAuth(CloudAuth& inner) : inner_(inner) {}

    AnswerGate& gate() { return gate_; }
    // The dependency check answers this instead of asking the inner service.
    std::optional<DependencyStatus> dependency_status;
    // The dependency check never answers.
    bool dependency_never_answers = false;
    // The next this many anonymous sign-ins fail (without reaching the inner service).
    int failing_sign_ins = 0;
    int sign_in_calls = 0;

    engine::AsyncResultPtr<DependencyStatus> check_and_fix_dependencies() override;
    std::optional<CloudUser> current_user() const override { return inner_.current_user(); }
    engine::AsyncResultPtr<platform::Result<CloudUser>> sign_in_anonymously() override;
    engine::AsyncResultPtr<platform::Status> delete_user() override { return gate_.pass(inner_.delete_user()); }
    engine::AsyncResultPtr<LinkResult> link_with_credential(const SocialCredential& credential) override {
        return gate_.pass(inner_.link_with_credential(credential));
    }
    engine::AsyncResultPtr<platform::Result<CloudUser>> sign_in_with_credential(
        const SocialCredential& credential) override {
        return gate_.pass(inner_.sign_in_with_credential(credential));
    }
    engine::AsyncResultPtr<platform::Result<bool>> claim_connect_reward(const SocialCredential& credential) override {
        return gate_.pass(inner_.claim_connect_reward(credential));
    }

private:
    CloudAuth& inner_;
    AnswerGate gate_;
};

}  // namespace services::testing
