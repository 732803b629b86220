/*
 * Checks that posted functions wait for a drain, run in the order posted, and that a post made
 * while draining is left for the next drain.
 */
#include "engine/main_thread_queue.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

TEST(MainThreadQueue, RunsPostsFromOtherThreadsInOrderOnDrain) {
    engine::MainThreadQueue queue;
    std::vector<int> ran;
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i) queue.post([&ran, i] { ran.push_back(i); });
    });
    // Joining first makes reading ran free of races, and shows that post alone runs nothing.
    worker.join();
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(queue.drain(), 3u);
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
}

TEST(MainThreadQueue, PostDuringDrainWaitsForNextDrain) {
    engine::MainThreadQueue queue;
    int inner = 0;
    queue.post([&] { queue.post([&] { ++inner; }); });
    queue.drain();
    EXPECT_EQ(inner, 0);
    queue.drain();
    EXPECT_EQ(inner, 1);
}

}  // namespace
