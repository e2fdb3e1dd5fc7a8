#include "compare/ParallelTasks.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

using namespace zorvane;

namespace {

// Both tasks run (the second one too when only the first fails, if it runs on a thread of its
// own), and the failure thrown again is the first task's when it failed, else the second's.
TEST(ParallelTasksTest, RunsBothTasksAndThrowsTheirFailureAgain)
{
    struct Case
    {
        bool inParallel;
        bool firstFails;
        bool secondFails;
    };
    for (const bool inParallel : {false, true}) {
        for (const Case c : {Case{inParallel, false, false}, Case{inParallel, true, false},
                             Case{inParallel, false, true}, Case{inParallel, true, true}}) {
            const std::string name = std::to_string(c.inParallel) + std::to_string(c.firstFails) +
                                     std::to_string(c.secondFails);
            std::atomic<bool> firstRan = false;
            std::atomic<bool> secondRan = false;
            std::string thrown;
            try {
                runBoth(
                    c.inParallel,
                    [&] {
                        firstRan = true;
                        if (c.firstFails)
                            throw std::runtime_error("first");
                    },
                    [&] {
                        secondRan = true;
                        if (c.secondFails)
                            throw std::runtime_error("second");
                    });
            } catch (const std::runtime_error& e) {
                thrown = e.what();
            }
            EXPECT_TRUE(firstRan) << name;
            EXPECT_EQ(secondRan.load(), c.inParallel || !c.firstFails) << name;
            EXPECT_EQ(thrown, c.firstFails ? "first" : c.secondFails ? "second" : "") << name;
        }
    }
}

// In parallel, the second task runs while the first one is still running: the first waits for
// it, which would never end if the second were only started after the first.
TEST(ParallelTasksTest, RunsTheTasksAtOnceInParallel)
{
    std::atomic<bool> secondStarted = false;
    bool seen = false;
    runBoth(
        true,
        [&] {
            const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            while (!secondStarted && std::chrono::steady_clock::now() < giveUp)
                std::this_thread::yield();
            seen = secondStarted;
        },
        [&] { secondStarted = true; });
    EXPECT_TRUE(seen);
}

} // namespace
