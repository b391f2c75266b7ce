/*
 * Runs tasks on a fixed pool of threads started at the first spawn. spawn appends to a queue and
 * wakes a worker; workers take tasks from the front, so they start in order but may finish in any.
 * A task must not throw, as an exception leaving a thread ends the process.
 */
#include "webshell/runtime.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

namespace webshell::runtime {
namespace {

struct Queue {
    std::mutex mutex;
    std::condition_variable ready;
    std::deque<std::function<void()>> tasks;
};

void work(std::shared_ptr<Queue> queue) {
    for (;;) {
        std::function<void()> task;
        {
            std::unique_lock lock(queue->mutex);
            queue->ready.wait(lock, [&] { return !queue->tasks.empty(); });
            task = std::move(queue->tasks.front());
            queue->tasks.pop_front();
        }
        // Run with the lock released, so other workers can take tasks and this one may itself call
        // spawn.
        task();
    }
}

// The workers are detached and share the queue, so the pool outlives the
// static that started it.
std::shared_ptr<Queue> pool() {
    static std::shared_ptr<Queue> queue = [] {
        auto q = std::make_shared<Queue>();
        // hardware_concurrency may answer 0; without the floor no worker would run.
        unsigned count = std::max(1u, std::thread::hardware_concurrency());
        for (unsigned i = 0; i < count; ++i) std::thread(work, q).detach();
        return q;
    }();
    return queue;
}

}  // namespace

void spawn(std::function<void()> task) {
    auto queue = pool();
    {
        std::lock_guard lock(queue->mutex);
        queue->tasks.push_back(std::move(task));
    }
    queue->ready.notify_one();
}

}  // namespace webshell::runtime
