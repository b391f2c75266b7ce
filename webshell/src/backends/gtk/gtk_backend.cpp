// The GTK 3 + WebKitGTK 4.1 backend: the GTK main loop, the custom scheme
// that serves the embedded assets, and real windows.
#include <glib-unix.h>
#include <gtk/gtk.h>
#include <libsoup/soup.h>
#include <webkit2/webkit2.h>

#include <atomic>
#include <csignal>
#include <thread>
#include <vector>

#include "backends/gtk/gtk_dialogs.h"
#include "backends/gtk/gtk_window.h"
#include "backends/gtk/open_uri.h"
#include "backends/gtk/web_context.h"
#include "core/backend.h"

namespace webshell {
namespace gtk {
namespace {

constexpr const char* kScheme = "korvel";

// Wraps the function so that it can travel through GLib's untyped data pointer.
struct PostedTask {
    std::function<void()> run;
};

// Returning G_SOURCE_REMOVE makes the source run once. GLib then calls free_posted, which is the
// one place the task is deleted.
gboolean run_posted(gpointer data) {
    static_cast<PostedTask*>(data)->run();
    return G_SOURCE_REMOVE;
}

void free_posted(gpointer data) { delete static_cast<PostedTask*>(data); }

void free_body(gpointer data) { delete static_cast<std::vector<std::uint8_t>*>(data); }

class GtkBackend final : public Backend {
public:
    // The constructing thread is recorded as the main thread, so the backend must be made on the
    // thread that will call run.
    explicit GtkBackend(BackendHost& host)
        : host_(host), main_thread_(std::this_thread::get_id()), site_data_(make_website_data_manager()) {}
    ~GtkBackend() override {
        // A source of 0 means the signal was never watched, as when run was not called.
        for (const auto& signal : end_signals_)
            if (signal.source) g_source_remove(signal.source);
    }
    GtkBackend(const GtkBackend&) = delete;
    GtkBackend& operator=(const GtkBackend&) = delete;

    int run(const std::function<void()>& on_ready) override {
        watch_end_signals();
        // Queued before the loop starts, so on_ready runs inside gtk_main and may create windows
        // or call quit there.
        post(on_ready);
        gtk_main();
        return exit_code_;
    }

    void quit(int code) override {
        exit_code_ = code;
        // The exchange lets only the first call end the loop, as gtk_main_quit must not be called
        // twice for one gtk_main. A later call still replaces the exit code until run returns it.
        if (!quitting_.exchange(true)) gtk_main_quit();
    }

    bool post(std::function<void()> task) override {
        // Once quitting, the task is dropped unrun and the caller learns it from false.
        if (quitting_) return false;
        auto posted = std::make_unique<PostedTask>(PostedTask{std::move(task)});
        // Queued at default priority rather than idle priority, so redraws and other events do not
        // hold it back. g_idle_add_full can be called from any thread, and release hands the task
        // to GLib.
        g_idle_add_full(G_PRIORITY_DEFAULT, run_posted, posted.release(), free_posted);
        return true;
    }

    bool on_main_thread() const override { return std::this_thread::get_id() == main_thread_; }

    Result<std::shared_ptr<WindowBackend>> create_window(const WindowConfig& config,
                                                         const Context& context) override {
        // The web view holds its context: a closed window's web process ends with it.
        GRef<WebKitWebContext> web_context = make_web_context(site_data_.get());
        // The scheme must be known to the context before the window's constructor loads its first
        // page from it.
        register_scheme(web_context.get());
        auto window = std::make_shared<GtkWindowBackend>(
            config, context, host_, web_context.get(), host_.app_origin(),
            [this](std::function<void()> task) { return post(std::move(task)); });
        // Connected only once the shared pointer exists, because answers to the page rely on
        // weak_from_this.
        window->connect_bridge();
        return std::shared_ptr<WindowBackend>(window);
    }

    void open_dialog(WindowBackend* parent, const FileDialogOptions& options, PathsDone done) override {
        show_open_dialog(native(parent), options, std::move(done));
    }
    void save_dialog(WindowBackend* parent, const FileDialogOptions& options, PathsDone done) override {
        show_save_dialog(native(parent), options, std::move(done));
    }
    void message_dialog(WindowBackend* parent, const MessageDialogOptions& options,
                        std::function<void(bool)> done) override {
        show_message_dialog(native(parent), options, std::move(done));
    }
    Result<void> open_uri(const std::string& uri) override { return open_with_default_handler(uri); }

private:
    struct EndSignal {
        GtkBackend* backend;
        int number;
        guint source;
    };

    // A request to end (logout, a service manager, Ctrl+C) ends the loop the
    // way a quit does, so that everything started by the application is ended too.
    void watch_end_signals() {
        for (auto& signal : end_signals_) {
            signal.backend = this;
            // GLib keeps the address of the array element. It stays good because the array is a
            // member, the backend cannot be copied, and the destructor removes the sources.
            signal.source = g_unix_signal_add(signal.number, on_end_signal, &signal);
        }
    }

    static gboolean on_end_signal(gpointer data) {
        auto* signal = static_cast<EndSignal*>(data);
        // Follows the shell convention for a process ended by a signal: SIGTERM, 15, gives 143 and
        // SIGINT, 2, gives 130.
        signal->backend->host_.request_exit(128 + signal->number);
        // The source stays installed, so a repeated signal is reported again and the id is still
        // valid when the destructor removes it.
        return G_SOURCE_CONTINUE;
    }

    static GtkWindow* native(WindowBackend* window) {
        // A null parent or a window of another backend gives nullptr, and the dialog is then shown
        // without a parent.
        auto* gtk_window = dynamic_cast<GtkWindowBackend*>(window);
        return gtk_window ? gtk_window->native() : nullptr;
    }

    void register_scheme(WebKitWebContext* web_context) {
        webkit_web_context_register_uri_scheme(web_context, kScheme, serve_request, this, nullptr);
        WebKitSecurityManager* security = webkit_web_context_get_security_manager(web_context);
        // Marked secure, the scheme's pages are not treated as insecure content. Marked CORS
        // enabled, it can be the target of cross-origin requests.
        webkit_security_manager_register_uri_scheme_as_secure(security, kScheme);
        webkit_security_manager_register_uri_scheme_as_cors_enabled(security, kScheme);
    }

    static void serve_request(WebKitURISchemeRequest* request, gpointer data) {
        auto* self = static_cast<GtkBackend*>(data);
        const char* uri = webkit_uri_scheme_request_get_uri(request);
        // The body lives in a vector of its own on the heap, because WebKit reads the stream after
        // this function has returned.
        auto answer = std::make_unique<std::vector<std::uint8_t>>();
        AssetResponse response = self->host_.serve(uri ? uri : "");
        *answer = std::move(response.body);
        gsize length = answer->size();
        // The GBytes points at the vector's storage without copying. When its last reference goes,
        // free_body deletes the whole vector.
        GBytes* bytes = g_bytes_new_with_free_func(answer->data(), length, free_body, answer.get());
        answer.release();  // now owned by the GBytes
        GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
        // The stream holds its own reference to the bytes, as the reply does to the stream below,
        // so ours can be dropped at once.
        g_bytes_unref(bytes);

        WebKitURISchemeResponse* reply = webkit_uri_scheme_response_new(stream, static_cast<gint64>(length));
        g_object_unref(stream);
        webkit_uri_scheme_response_set_status(reply, static_cast<guint>(response.status), nullptr);
        SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
        for (const auto& [name, value] : response.headers) {
            // The type is set on the reply itself as well as among the headers. The comparison
            // ignores case, as header names do.
            if (g_ascii_strcasecmp(name.c_str(), "Content-Type") == 0)
                webkit_uri_scheme_response_set_content_type(reply, value.c_str());
            soup_message_headers_append(headers, name.c_str(), value.c_str());
        }
        webkit_uri_scheme_response_set_http_headers(reply, headers);  // takes the headers
        webkit_uri_scheme_request_finish_with_response(request, reply);
        g_object_unref(reply);
    }

    BackendHost& host_;
    std::thread::id main_thread_;
    GRef<WebKitWebsiteDataManager> site_data_;
    // Atomic because post reads it and may be called from a thread other than the one that quits.
    std::atomic<bool> quitting_{false};
    std::atomic<int> exit_code_{0};
    EndSignal end_signals_[3] = {{nullptr, SIGTERM, 0}, {nullptr, SIGINT, 0}, {nullptr, SIGHUP, 0}};
};

}  // namespace
}  // namespace gtk

std::unique_ptr<Backend> make_gtk_backend(BackendHost& host) {
    // Runs before gtk_init_check, so it takes effect before GTK opens the display.
    gtk::keep_software_gl_unloaded();
    // Without a usable display this returns null instead of ending the process, as gtk_init would.
    if (!gtk_init_check(nullptr, nullptr)) return nullptr;
    return std::make_unique<gtk::GtkBackend>(host);
}

}  // namespace webshell
