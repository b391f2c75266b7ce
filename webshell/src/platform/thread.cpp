/*
 * Runs a function on a new thread with a chosen stack size and waits for it. Job lives on the
 * caller's stack and refers to `body`, which holds because pthread_join comes before the return.
 * The body must not wait for the calling thread.
 */
#include <pthread.h>

#include <cstring>

#include "webshell/platform.h"

namespace webshell::platform {
namespace {

struct Job {
    std::string name;
    const std::function<void()>& body;
};

void* run_job(void* data) {
    auto* job = static_cast<Job*>(data);
    pthread_setname_np(pthread_self(), job->name.c_str());
    job->body();
    return nullptr;
}

struct ThreadAttributes {
    pthread_attr_t attr;
    ThreadAttributes() { pthread_attr_init(&attr); }
    ~ThreadAttributes() { pthread_attr_destroy(&attr); }
};

}  // namespace

Result<void> run_on_thread(const std::string& name, std::size_t stack_bytes, const std::function<void()>& body) {
    Job job{name, body};
    ThreadAttributes attributes;
    pthread_t thread;
    int rc = pthread_attr_setstacksize(&attributes.attr, stack_bytes);
    if (rc == 0) rc = pthread_create(&thread, &attributes.attr, run_job, &job);
    // pthread calls return their error number instead of setting errno.
    if (rc != 0) return error(std::strerror(rc));
    pthread_join(thread, nullptr);
    return {};
}

}  // namespace webshell::platform
