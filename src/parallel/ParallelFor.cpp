/*
 * Shares a loop's indices out over threads through one atomic counter, so a slow index holds up
 * only the thread that took it. parallelFor and runSideBySide both come down to
 * parallelForEachThread, which runs the same loop on the calling thread as on its workers. The
 * counter, failure flag and first error live on that call's stack, so the workers are joined
 * before it returns or rethrows.
 */
#include "parallel/ParallelFor.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace zindle {

std::size_t parallelThreads(std::size_t count, std::size_t perThread) {
    // hardware_concurrency may give 0 when the count is unknown; the clamp makes that 1.
    const std::size_t cores = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 16);
    // Rounded up: 10 items at 4 a thread want (10 + 3) / 4 = 3. A `perThread` of 0 counts as 1.
    const std::size_t wanted = (count + std::max<std::size_t>(perThread, 1) - 1) / std::max<std::size_t>(perThread, 1);
    return std::clamp<std::size_t>(wanted, 1, cores);
}

void parallelForEachThread(std::size_t count, const std::function<std::function<void(std::size_t)>()>& makeWorker,
                           std::size_t perThread) {
    if (count == 0) return;
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    std::exception_ptr firstError;
    std::mutex errorLock;
    // An exception leaving a thread would end the program: each is caught
    // on its own thread and carried back to the caller's.
    auto run = [&]() noexcept {
        try {
            std::function<void(std::size_t)> body;
            for (std::size_t i = next++; i < count && !failed; i = next++) {
                // Made only with an index in hand, so a thread that comes too late builds no
                // state.
                if (!body) body = makeWorker();
                body(i);
            }
        } catch (...) {
            const std::lock_guard lock(errorLock);
            if (!firstError) firstError = std::current_exception();
            failed = true;
        }
    };
    std::vector<std::thread> workers;
    const std::size_t threads = parallelThreads(count, perThread);
    try {
        for (std::size_t t = 1; t < threads; ++t) workers.emplace_back(run);
    } catch (const std::system_error&) {
        // Fewer threads than asked for still take every index.
    }
    run();
    for (std::thread& worker : workers) worker.join();
    if (firstError) std::rethrow_exception(firstError);
}

void parallelFor(std::size_t count, const std::function<void(std::size_t)>& body, std::size_t perThread) {
    parallelForEachThread(count, [&body] { return body; }, perThread);
}

void runSideBySide(std::initializer_list<std::function<void()>> tasks) {
    const std::function<void()>* first = tasks.begin();
    parallelFor(tasks.size(), [first](std::size_t i) { first[i](); });
}

}  // namespace zindle
