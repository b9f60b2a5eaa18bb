#pragma once

// Work shared out over the machine's cores: every loop that runs side by
// side goes through here, so that how many threads and what happens to an
// error are decided once.
//
// std::for_each(std::execution::par) would do the same, but libstdc++ runs
// it on oneTBB, a runtime of its own for these few loops, and it neither
// bounds the threads nor hands each thread its own state.

#include <cstddef>
#include <functional>
#include <initializer_list>

namespace zindle {

// The threads a loop of `count` items may use: at most one a core (and 16
// in all), at most one for each `perThread` items, and at least one.
std::size_t parallelThreads(std::size_t count, std::size_t perThread = 1);

// Runs body(i) for every i below `count`, on up to parallelThreads(count,
// perThread) threads, the calling one among them, each taking the next i as
// it comes free; returns when all have run. When a body throws, the other
// threads take no new index and the first exception is thrown again here.
// Threads that cannot be started leave their share to the others.
void parallelFor(std::size_t count, const std::function<void(std::size_t)>& body, std::size_t perThread = 1);

// parallelFor where each thread keeps state across the indices it takes (a
// cache of pictures, a scratch buffer): makeWorker is called once on each
// thread that takes an index, and the body it returns runs there.
void parallelForEachThread(std::size_t count, const std::function<std::function<void(std::size_t)>()>& makeWorker,
                           std::size_t perThread = 1);

// Runs `tasks`, different pieces of work that need not wait on each
// other, side by side as parallelFor runs its indices; returns when all
// are done, throwing the first error again.
void runSideBySide(std::initializer_list<std::function<void()>> tasks);

}  // namespace zindle
