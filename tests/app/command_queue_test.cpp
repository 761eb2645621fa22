/*
 * Tests the click path. on_click turns a menu code into a Command using the current ScaleList and
 * pushes it onto the CommandQueue. take() then hands the loop every queued command in order and
 * leaves the queue empty.
 */
#include "app/rules/command_queue.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

namespace kumiro {
namespace {

TEST(CommandQueue, ClicksQueueInOrderUntilTheLoopTakesThem) {
    CommandQueue queue;
    ScaleList scales;
    scales.set({0.5f, 0.75f, 1, 1.5f, 2, 2.5f, 3});
    // The codes used here: 10 is next scene, 0 yields nothing, 100 plus i picks scale step i (103
    // gives 1.5), and 200 plus i picks time mode i.
    on_click(10, scales, queue);
    on_click(0, scales, queue);  // a separator: nothing
    on_click(103, scales, queue);
    on_click(201, scales, queue);
    EXPECT_EQ(queue.take(),
              (std::vector<Command>{plain(CommandKind::NextScene), scale_command(1.5f),
                                    indexed(CommandKind::Time, 1)}));
    EXPECT_TRUE(queue.take().empty());
}

TEST(CommandQueue, ClicksFromOtherThreadsAreAllKept) {
    CommandQueue queue;
    ScaleList scales;
    scales.set({1, 2, 3});
    constexpr int PER_THREAD = 500;
    std::vector<Command> taken;
    {
        // The jthreads join when this block ends, so the final take below sees every click.
        std::vector<std::jthread> clickers;
        for (std::uint32_t t = 0; t < 4; ++t) {
            clickers.emplace_back([&, t] {
                for (int i = 0; i < PER_THREAD; ++i) on_click(200 + t, scales, queue);
            });
        }
        for (int i = 0; i < 50; ++i) {
            auto some = queue.take();
            taken.insert(taken.end(), some.begin(), some.end());
            // Resetting the steps while the clickers run puts ScaleList writes against their
            // concurrent reads.
            scales.set({1, 2, 3});
        }
    }
    auto rest = queue.take();
    taken.insert(taken.end(), rest.begin(), rest.end());
    // 4 threads times 500 clicks: no click is lost or counted twice across the takes.
    ASSERT_EQ(taken.size(), 4u * PER_THREAD);
    for (std::uint32_t t = 0; t < 4; ++t) {
        EXPECT_EQ(std::count(taken.begin(), taken.end(), indexed(CommandKind::Time, t)),
                  PER_THREAD);
    }
}

TEST(ScaleList, SizeCodesFollowTheLatestSteps) {
    ScaleList scales;
    // With no steps set, a size code maps to no command.
    EXPECT_EQ(command_for_code(100, scales), std::nullopt);
    scales.set({1, 2, 3});
    EXPECT_EQ(command_for_code(101, scales), scale_command(2));
    scales.set({0.5f, 0.75f, 1});
    // A later set replaces the steps, so the same code 101 now picks 0.75.
    EXPECT_EQ(command_for_code(101, scales), scale_command(0.75f));
    EXPECT_EQ(scales.steps(), (std::vector<float>{0.5f, 0.75f, 1}));
}

}  // namespace
}  // namespace kumiro
