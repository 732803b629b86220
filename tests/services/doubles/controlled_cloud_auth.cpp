/*
 * Chooses for each call between a made-up answer and the inner service, with the gate in front of
 * both.
 */
#include "tests/services/doubles/controlled_cloud_auth.h"

namespace services::testing {

engine::AsyncResultPtr<DependencyStatus> ControlledCloudAuth::check_and_fix_dependencies() {
    // Nobody keeps this result to complete it, and the gate does not count it in held().
    if (dependency_never_answers) return engine::make_async_result<DependencyStatus>();
    if (dependency_status) return gate_.answer(*dependency_status);
    return gate_.pass(inner_.check_and_fix_dependencies());
}

engine::AsyncResultPtr<platform::Result<CloudUser>> ControlledCloudAuth::sign_in_anonymously() {
    ++sign_in_calls;
    if (failing_sign_ins > 0) {
        --failing_sign_ins;
        return gate_.answer(platform::Result<CloudUser>(platform::Error{"sign-in refused on purpose"}));
    }
    return gate_.pass(inner_.sign_in_anonymously());
}

}  // namespace services::testing
