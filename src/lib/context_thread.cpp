#include "lib/context_thread.h"

#include <pthread.h>

#include <cstring>
#include <optional>

namespace korvel {
namespace {

struct Job {
    webshell::EmbeddedAssetTable assets;
    ContextInputs inputs;
    std::optional<webshell::Result<webshell::Context>> outcome;
};

void* run_job(void* data) {
    auto* job = static_cast<Job*>(data);
    pthread_setname_np(pthread_self(), "app-context");
    job->outcome.emplace(build_context_on_thread(job->assets, job->inputs));
    return nullptr;
}

struct ThreadAttributes {
    pthread_attr_t attr;
    ThreadAttributes() { pthread_attr_init(&attr); }
    ~ThreadAttributes() { pthread_attr_destroy(&attr); }
};

}  // namespace

webshell::Result<webshell::Result<webshell::Context>> build_context_on_big_stack(
    webshell::EmbeddedAssetTable assets, ContextInputs inputs) {
    Job job{assets, inputs, std::nullopt};
    ThreadAttributes attributes;
    pthread_t thread;
    int rc = pthread_attr_setstacksize(&attributes.attr, kContextThreadStack);
    if (rc == 0) rc = pthread_create(&thread, &attributes.attr, run_job, &job);
    if (rc != 0) return webshell::error(std::strerror(rc));
    pthread_join(thread, nullptr);
    return std::move(*job.outcome);
}

}  // namespace korvel
