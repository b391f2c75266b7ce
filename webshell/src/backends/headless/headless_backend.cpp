// A backend without a display: the loop is a task queue on the thread that
// runs it, and windows only record what was done to them.
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include "core/backend.h"
#include "webshell/headless.h"

namespace webshell {
namespace headless {
namespace {

// The text a colour takes in the call records: its channels in r, g, b, a order with commas
// between, or "none" when no colour is given.
std::string describe(std::optional<Color> c) {
    if (!c) return "none";
    return std::to_string(c->r) + "," + std::to_string(c->g) + "," + std::to_string(c->b) + "," +
           std::to_string(c->a);
}

// An operation first adds a line to calls_ and then changes its flag, if it has one; the is_
// queries leave no line. The mutex covers calls_ alone, so calls() may be used from any thread,
// while the flags have no lock and belong to one thread at a time.
class HeadlessWindow final : public WindowBackend {
public:
    HeadlessWindow(const WindowConfig& config, BackendHost& host)
        : label_(config.label), host_(host), visible_(config.visible) {
        record("created " + config.url.value + (config.visible ? " visible" : " hidden"));
    }

    const std::string& label() const override { return label_; }
    bool closed() const override { return closed_; }
    Result<void> show() override { return act("show", [&] { visible_ = true; }); }
    Result<void> hide() override { return act("hide", [&] { visible_ = false; }); }
    // The flag is set before the host is told, so a host that asks closed() inside
    // window_destroyed gets true. The backend's created_ list still holds the window, which
    // therefore outlives whatever reference the host drops in that call.
    Result<void> close() override {
        auto done = act("close", [&] { closed_ = true; });
        if (done) host_.window_destroyed(label_);
        return done;
    }
    Result<void> set_focus() override { return act("set_focus", [] {}); }
    Result<void> set_title(const std::string& title) override { return act("set_title " + title, [] {}); }
    Result<void> set_background_color(std::optional<Color> c) override {
        return act("set_background_color " + describe(c), [] {});
    }
    Result<void> set_webview_background_color(std::optional<Color> c) override {
        return act("set_webview_background_color " + describe(c), [] {});
    }
    Result<void> set_decorations(bool on) override {
        return act(std::string("set_decorations ") + (on ? "on" : "off"), [] {});
    }
    Result<void> minimize() override { return act("minimize", [] {}); }
    Result<void> toggle_maximize() override { return act("toggle_maximize", [&] { maximized_ = !maximized_; }); }
    Result<bool> is_maximized() override { return maximized_; }
    Result<bool> is_visible() override { return visible_; }
    Result<void> start_dragging() override { return act("start_dragging", [] {}); }
    Result<void> set_zoom(double factor) override { return act("set_zoom " + std::to_string(factor), [] {}); }
    // The attempt is recorded with the attribute's number but without the value, and then reported
    // as an error.
    Result<void> set_platform_attribute(WindowAttribute attribute, std::uint32_t) override {
        record("set_platform_attribute " + std::to_string(static_cast<std::uint32_t>(attribute)));
        return error("window attributes are not supported on this platform");
    }

    std::vector<std::string> calls() const {
        std::lock_guard lock(mutex_);
        return calls_;
    }

private:
    // Shared path of the operations that succeed. The change runs after record() has released the
    // mutex, so it may not count on that lock.
    template <class F>
    Result<void> act(const std::string& what, F change) {
        record(what);
        change();
        return {};
    }
    void record(const std::string& what) {
        std::lock_guard lock(mutex_);
        calls_.push_back(what);
    }

    std::string label_;
    BackendHost& host_;
    bool visible_;
    bool maximized_ = false;
    bool closed_ = false;
    mutable std::mutex mutex_;
    std::vector<std::string> calls_;
};

// One mutex guards the queue, the stop flags and the records, so tests may post, script answers
// and read records from other threads. Callbacks and tasks are run with it released.
class HeadlessBackend final : public Backend {
public:
    // Makes the calling thread the main one, runs on_ready before any queued task, then runs tasks
    // one at a time in the order they were posted. Returns the code of the first quit().
    int run(const std::function<void()>& on_ready) override {
        main_thread_ = std::this_thread::get_id();
        on_ready();
        std::unique_lock lock(mutex_);
        for (;;) {
            // The condition is checked before sleeping, so a task posted or a quit() made during
            // on_ready is not missed.
            cv_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
            // An empty queue here can only mean a stop. Tasks accepted before the stop still run:
            // with two queued when quit(3) comes, both run, then the loop ends and run() returns
            // 3.
            if (queue_.empty()) break;
            auto task = std::move(queue_.front());
            queue_.pop_front();
            // The task may itself call post(), quit() or a recording method, which lock this same
            // non-recursive mutex; holding it here would deadlock.
            lock.unlock();
            task();
            lock.lock();
        }
        ended_ = true;
        queue_.clear();
        return exit_code_;
    }

    // The first call wins: after quit(0), a quit(1) leaves the exit code at 0. A call made before
    // run() is remembered, and the loop then ends after on_ready and the tasks already queued.
    void quit(int code) override {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        stopping_ = true;
        exit_code_ = code;
        cv_.notify_all();
    }

    // False means that a stop was already asked for and the task is dropped without running. A
    // task posted before run() waits in the queue until the loop starts.
    bool post(std::function<void()> task) override {
        std::lock_guard lock(mutex_);
        if (ended_ || stopping_) return false;
        queue_.push_back(std::move(task));
        cv_.notify_all();
        return true;
    }

    bool on_main_thread() const override { return std::this_thread::get_id() == main_thread_; }

    Result<std::shared_ptr<WindowBackend>> create_window(const WindowConfig& config,
                                                         const Context&) override;

    explicit HeadlessBackend(BackendHost& host) : host_(host) {}

    // Dialogs answer on the calling thread before they return: done gets the next scripted answer,
    // or nullopt when none is left. The mutex is free by then, so done may call back into the
    // backend.
    void open_dialog(WindowBackend*, const FileDialogOptions& options, PathsDone done) override {
        record_app("open_dialog" + std::string(options.directory ? " directory" : "") +
                   (options.multiple ? " multiple" : ""));
        done(next_dialog_answer());
    }
    void save_dialog(WindowBackend*, const FileDialogOptions& options, PathsDone done) override {
        record_app("save_dialog " + options.default_path.value_or(""));
        done(next_dialog_answer());
    }
    void message_dialog(WindowBackend*, const MessageDialogOptions& options,
                        std::function<void(bool)> done) override {
        record_app("message_dialog " + options.message);
        // Only the presence of an answer counts: an empty list gives true, while a scripted
        // nullopt or an empty queue gives false.
        auto answer = next_dialog_answer();
        done(answer.has_value());
    }
    Result<void> open_uri(const std::string& uri) override {
        record_app("open_uri " + uri);
        return {};
    }

    // Open, save and message dialogs draw from this one queue, first in, first out, so answers
    // must be scripted in the order the dialogs will open.
    void script_dialog(std::optional<std::vector<std::string>> answer) {
        std::lock_guard lock(mutex_);
        dialog_answers_.push_back(std::move(answer));
    }
    void record_page_script(const std::string& label, std::string script) {
        std::lock_guard lock(mutex_);
        page_scripts_[label].push_back(std::move(script));
    }
    std::vector<std::string> page_scripts(const std::string& label) const {
        std::lock_guard lock(mutex_);
        auto it = page_scripts_.find(label);
        return it == page_scripts_.end() ? std::vector<std::string>{} : it->second;
    }
    std::vector<std::string> app_calls() const {
        std::lock_guard lock(mutex_);
        return app_calls_;
    }

    // Every window ever created, closed ones too.
    std::vector<std::string> calls(const std::string& label) const {
        std::lock_guard lock(mutex_);
        // Searched in creation order, so of two windows that had the same label the first one
        // created answers. The window's own mutex is taken inside this one; code that needs both
        // must keep that order.
        for (const auto& window : created_)
            if (window->label() == label) return window->calls();
        return {};
    }

private:
    void record_app(std::string what) {
        std::lock_guard lock(mutex_);
        app_calls_.push_back(std::move(what));
    }
    std::optional<std::vector<std::string>> next_dialog_answer() {
        std::lock_guard lock(mutex_);
        std::optional<std::vector<std::string>> answer;
        if (!dialog_answers_.empty()) {
            answer.swap(dialog_answers_.front());
            dialog_answers_.pop_front();
        }
        return answer;
    }

    BackendHost& host_;
    // The constructing thread counts as the main one until run() names its own, so
    // on_main_thread() has an answer before the loop starts.
    std::thread::id main_thread_ = std::this_thread::get_id();
    std::deque<std::optional<std::vector<std::string>>> dialog_answers_;
    std::vector<std::string> app_calls_;
    std::map<std::string, std::vector<std::string>> page_scripts_;
    mutable std::mutex mutex_;
    std::condition_variable cv_;
    std::vector<std::shared_ptr<HeadlessWindow>> created_;
    std::deque<std::function<void()>> queue_;
    bool stopping_ = false;
    bool ended_ = false;
    int exit_code_ = 0;
};

Result<std::shared_ptr<WindowBackend>> HeadlessBackend::create_window(const WindowConfig& config,
                                                                      const Context&) {
    // created_ becomes a second owner, which keeps the record readable after the host has let the
    // window go.
    auto window = std::make_shared<HeadlessWindow>(config, host_);
    std::lock_guard lock(mutex_);
    created_.push_back(window);
    return std::shared_ptr<WindowBackend>(window);
}

}  // namespace

// The cast is unchecked, here and in the functions below: the app must have been built with the
// headless backend.
std::vector<std::string> window_calls(const AppHandle& app, const std::string& label) {
    return static_cast<const HeadlessBackend&>(backend_of(app)).calls(label);
}

void script_dialog(const AppHandle& app, std::optional<std::vector<std::string>> answer) {
    static_cast<HeadlessBackend&>(backend_of(app)).script_dialog(std::move(answer));
}

std::vector<std::string> page_scripts(const AppHandle& app, const std::string& label) {
    return static_cast<const HeadlessBackend&>(backend_of(app)).page_scripts(label);
}

std::vector<std::string> app_calls(const AppHandle& app) {
    return static_cast<const HeadlessBackend&>(backend_of(app)).app_calls();
}

// Plays a page's command call: the resolver fills the returned future, and scripts meant for the
// page go to the backend's record under the label. On the main thread the dispatch happens before
// this returns; elsewhere it is queued, so the future is settled only once the loop gets to it.
std::future<Answer> invoke(const AppHandle& app, const std::string& label, const std::string& cmd,
                           nlohmann::json args, const std::string& origin) {
    // Shared so that the lambda holding it can be copied, which a std::promise itself cannot.
    auto promise = std::make_shared<std::promise<Answer>>();
    auto future = promise->get_future();
    auto* backend = &static_cast<HeadlessBackend&>(backend_of(app));
    Invoke call{cmd, label, label, origin, std::move(args),
                Resolver([promise](bool ok, const nlohmann::ordered_json& payload) {
                    promise->set_value(Answer{ok, payload});
                }),
                [backend, label](std::string script) { backend->record_page_script(label, std::move(script)); }};
    // post() needs a copyable task, and the call must still be at hand for the rejection below
    // after a refused task is gone.
    auto shared_call = std::make_shared<Invoke>(std::move(call));
    auto run = [app, shared_call] { host_of(app).dispatch(*shared_call); };
    // Queued from the main thread, the call could not start until the current task had returned,
    // so it runs directly there.
    if (backend->on_main_thread())
        run();
    else if (!backend->post(run))
        shared_call->resolver.reject("event loop is not running");
    return future;
}

}  // namespace headless

std::unique_ptr<Backend> make_headless_backend(BackendHost& host) {
    return std::make_unique<headless::HeadlessBackend>(host);
}

}  // namespace webshell
