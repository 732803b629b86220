/*
 * Runs or stores completions as they arrive, and posts stored ones to the main-thread queue on
 * release.
 */
#include "tests/services/doubles/answer_gate.h"

#include <algorithm>

namespace services::testing {

void AnswerGate::admit(std::function<void()> complete) {
    if (holding_) {
        held_.push_back(std::move(complete));
        return;
    }
    complete();
}

void AnswerGate::release(std::size_t index) {
    if (index >= held_.size()) return;
    auto complete = std::move(held_[index]);
    held_.erase(held_.begin() + static_cast<std::ptrdiff_t>(index));
    // What is posted is the completion itself, not another admit(), so a released answer goes
    // through even while the gate still holds.
    post_in_later_frame(queue_, std::move(complete));
}

void AnswerGate::release_all() {
    while (!held_.empty()) release(0);
}

void AnswerGate::release_all_reversed() {
    while (!held_.empty()) release(held_.size() - 1);
}

}  // namespace services::testing
