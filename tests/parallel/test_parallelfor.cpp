/*
 * Checks that the parallel loops run each index once, keep the number of threads within bounds and
 * bring an exception back to the caller. The tests read their counters straight after a call, so
 * they rely on the loops returning only when the work has ended. The work runs on several threads
 * at once, which is why counters are atomic and the set of thread ids is kept behind a mutex.
 */
#include "parallel/ParallelFor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

using zindle::parallelFor;
using zindle::parallelForEachThread;
using zindle::parallelThreads;

TEST(ParallelFor, RunsEveryIndexOnce) {
    for (const std::size_t count : {0u, 1u, 7u, 1000u})
        for (const std::size_t perThread : {1u, 32u}) {
            std::vector<std::atomic<int>> runs(count);
            parallelFor(count, [&](std::size_t i) { ++runs[i]; }, perThread);
            for (std::size_t i = 0; i < count; ++i)
                EXPECT_EQ(runs[i], 1) << "index " << i << " of " << count << ", " << perThread << " a thread";
        }
}

TEST(ParallelFor, ThreadsAreBoundedByWorkAndCores) {
    EXPECT_EQ(parallelThreads(0), 1u);
    EXPECT_EQ(parallelThreads(1), 1u);
    // 31 indexes do not fill one thread's share of 32; the count still comes to 1, not 0.
    EXPECT_EQ(parallelThreads(31, 32), 1u);
    EXPECT_LE(parallelThreads(1'000'000), 16u);
    EXPECT_LE(parallelThreads(1'000'000), std::max(1u, std::thread::hardware_concurrency()));
}

TEST(ParallelFor, TheFirstErrorReachesTheCallerAndStopsNewWork) {
    // The first index fails at once; every other takes a while, so a loop
    // that went on after the failure would run for seconds.
    std::atomic<int> ran{0};
    EXPECT_THROW(parallelFor(100'000,
                             [&](std::size_t i) {
                                 ++ran;
                                 if (i == 0) throw std::runtime_error("band 0 failed");
                                 std::this_thread::sleep_for(std::chrono::milliseconds(1));
                             }),
                 std::runtime_error);
    // Indexes already under way may finish, so no exact count can be asked for.
    EXPECT_LT(ran, 100'000);
}

TEST(ParallelFor, EachThreadMakesItsWorkerOnce) {
    std::mutex lock;
    std::set<std::thread::id> threads;
    std::atomic<int> made{0};
    std::atomic<int> ran{0};
    parallelForEachThread(5000, [&] {
        ++made;
        {
            const std::lock_guard guard(lock);
            // insert reports false for an id already in the set, which would mean a second worker
            // on that thread.
            EXPECT_TRUE(threads.insert(std::this_thread::get_id()).second) << "a second worker on one thread";
        }
        return std::function<void(std::size_t)>([&](std::size_t) { ++ran; });
    });
    EXPECT_EQ(ran, 5000);
    EXPECT_GE(made, 1);
    // An upper bound only: fewer threads may turn out to be enough.
    EXPECT_LE(std::size_t(made), parallelThreads(5000));
}

TEST(ParallelFor, SideBySideRunsEveryTaskAndPassesOnAnError) {
    std::atomic<int> ran{0};
    zindle::runSideBySide({[&] { ++ran; }, [&] { ++ran; }, [&] { ++ran; }});
    EXPECT_EQ(ran, 3);
    EXPECT_THROW(zindle::runSideBySide({[&] { ++ran; }, [] { throw std::runtime_error("the pages failed"); }}),
                 std::runtime_error);
}
