#include "compare/ParallelTasks.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

using namespace zorvane;

namespace {

// Both tasks run (the second one too when only the first fails, if it runs on a thread of its
// own), and the failure thrown again is the first task's when it failed, else the second's: one
// after the other, then on a thread started for the step.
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

// Pieces are finished in order, each after it was prepared, whichever thread took it; a failure
// on either thread, at any piece, is thrown again and stops the other thread instead of leaving
// it waiting for a turn that never comes (the test would hang).
TEST(ParallelTasksTest, RunsPiecesInTurnsAndStopsOnAFailure)
{
    constexpr size_t kPieces = 200;
    constexpr size_t kNoFailure = kPieces;
    for (const size_t failing : {kNoFailure, size_t(0), size_t(1), size_t(37), kPieces - 1}) {
        for (const bool inPrepare : {true, false}) {
            std::vector<std::atomic<bool>> prepared(kPieces);
            std::vector<size_t> finished;
            bool preparedFirst = true;
            std::string thrown;
            try {
                runInTurns(
                    kPieces,
                    [&](size_t k) {
                        if (inPrepare && k == failing)
                            throw std::runtime_error("piece " + std::to_string(k));
                        prepared[k] = true;
                    },
                    [&](size_t k) {
                        if (!inPrepare && k == failing)
                            throw std::runtime_error("piece " + std::to_string(k));
                        preparedFirst = preparedFirst && prepared[k];
                        finished.push_back(k);
                    });
            } catch (const std::runtime_error& e) {
                thrown = e.what();
            }
            const std::string name = std::to_string(failing) + (inPrepare ? " prepare" : " finish");
            // In order from the first; all of them, or none from the failing one on (the other
            // thread may stop before the pieces just before it).
            for (size_t k = 0; k < finished.size(); ++k)
                EXPECT_EQ(finished[k], k) << name;
            if (failing == kNoFailure)
                EXPECT_EQ(finished.size(), kPieces) << name;
            else
                EXPECT_LE(finished.size(), failing) << name;
            EXPECT_TRUE(preparedFirst) << name;
            EXPECT_EQ(thrown, failing == kNoFailure ? "" : "piece " + std::to_string(failing))
                << name;
        }
    }
}

// Steps started inside a step's tasks, and steps of two threads at once, each start threads of
// their own: every task runs once, and nothing waits for a thread busy with the task waiting
// (which would hang the test).
TEST(ParallelTasksTest, RunsNestedAndSimultaneousSteps)
{
    std::atomic<int> ran = 0;
    auto count = [&] { ++ran; };
    runBoth(
        true, [&] { runBoth(true, count, count); }, [&] { runBoth(true, count, count); });
    EXPECT_EQ(ran, 4);

    ran = 0;
    constexpr int kSteps = 300;
    auto steps = [&] {
        for (int i = 0; i < kSteps; ++i)
            runBoth(true, count, count);
    };
    std::thread other(steps);
    steps();
    other.join();
    EXPECT_EQ(ran, 4 * kSteps);
}

// A child made by fork() has none of the parent's threads: its steps still run both tasks instead
// of waiting for a thread that is not there.
TEST(ParallelTasksTest, RunsStepsInAForkedChild)
{
    runBoth(
        true, [] {}, [] {}); // the parent has run a step on two threads
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::atomic<int> ran = 0;
        for (int i = 0; i < 3; ++i)
            runBoth(
                true, [&] { ++ran; }, [&] { ++ran; });
        _exit(ran == 6 ? 0 : 1);
    }
    int status = 0;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > giveUp) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            FAIL() << "the child's steps never ended";
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

} // namespace
