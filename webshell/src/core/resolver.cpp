/*
 * Lets a call be answered once: the first resolve or reject wins the atomic exchange and later
 * ones do nothing. If State is destroyed unanswered, its destructor sends a failure.
 */
#include "webshell/ipc.h"

namespace webshell {

struct Resolver::State {
    Send send;
    std::atomic<bool> answered{false};

    bool claim() { return !answered.exchange(true); }

    ~State() {
        if (claim() && send) send(false, "the command ended without an answer");
    }
};

Resolver::Resolver(Send send) : state_(std::make_shared<State>()) { state_->send = std::move(send); }

void Resolver::resolve(const nlohmann::ordered_json& value) const {
    if (state_->claim()) state_->send(true, value);
}

void Resolver::reject(const std::string& text) const {
    if (state_->claim()) state_->send(false, text);
}

}  // namespace webshell
