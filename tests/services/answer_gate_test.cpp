/*
 * Checks that a holding gate keeps made-up answers back, and that the order of release, not of
 * asking, decides when callers hear them.
 */
#include "tests/services/doubles/answer_gate.h"

#include <gtest/gtest.h>

#include "engine/headless_runner.h"

namespace services::testing {
namespace {

TEST(AnswerGateTest, HeldAnswersArriveInTheOrderTheTestReleasesThem) {
    engine::HeadlessRunner runner;
    AnswerGate gate;
    gate.hold(true);
    auto first = gate.answer(1);
    auto second = gate.answer(2);
    runner.RunFrames(3);
    EXPECT_EQ(gate.held(), 2u);
    std::vector<int> order;
    first->then([&](int v) { order.push_back(v); });
    second->then([&](int v) { order.push_back(v); });
    // Releasing from the back queues 2 before 1, so one step then yields {2, 1}.
    gate.release_all_reversed();
    EXPECT_TRUE(order.empty()) << "released answers still come in a later frame";
    runner.Step();
    EXPECT_EQ(order, (std::vector<int>{2, 1}));
}

}  // namespace
}  // namespace services::testing
