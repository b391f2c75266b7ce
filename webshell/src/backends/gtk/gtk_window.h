#pragma once
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include "backends/gtk/gobject_ref.h"
#include <functional>
#include <memory>

#include "core/backend.h"

namespace webshell::gtk {

// One top-level GTK window holding one web view. Lives on the main thread.
using PostToMain = std::function<bool(std::function<void()>)>;

class GtkWindowBackend final : public WindowBackend,
                               public std::enable_shared_from_this<GtkWindowBackend> {
public:
    GtkWindowBackend(const WindowConfig& config, const Context& context, BackendHost& host,
                     WebKitWebContext* web_context, const std::string& origin, PostToMain post);
    // Carries the page's command messages to the host; answers come back as scripts.
    void connect_bridge();
    GtkWindow* native() const { return window_ ? GTK_WINDOW(window_) : nullptr; }
    ~GtkWindowBackend() override;

    const std::string& label() const override { return label_; }
    bool closed() const override { return window_ == nullptr; }
    Result<void> show() override;
    Result<void> hide() override;
    Result<void> close() override;
    Result<void> set_focus() override;
    Result<void> set_title(const std::string& title) override;
    Result<void> set_background_color(std::optional<Color> color) override;
    Result<void> set_webview_background_color(std::optional<Color> color) override;
    Result<void> set_decorations(bool on) override;
    Result<void> minimize() override;
    Result<void> toggle_maximize() override;
    Result<bool> is_maximized() override;
    Result<bool> is_visible() override;
    Result<void> start_dragging() override;
    Result<void> set_zoom(double factor) override;
    Result<void> set_platform_attribute(WindowAttribute attribute, std::uint32_t value) override;

private:
    static void on_destroy(GtkWidget* widget, gpointer self);
    static gboolean on_configure(GtkWidget* widget, GdkEventConfigure* event, gpointer self);
    static void on_page_message(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer self);
    static gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision,
                                     WebKitPolicyDecisionType type, gpointer self);
    static gboolean on_load_failed(WebKitWebView*, WebKitLoadEvent, gchar* uri, GError*, gpointer self);
    // Runs an answer in the window's page, from any thread, while the window lives.
    PageScriptSink answer_sink();
    void run_page_script(const std::string& script);

    std::string label_;
    BackendHost& host_;
    PostToMain post_;
    std::string origin_;         // of the application's pages
    WebKitUserContentManager* content_ = nullptr;  // held by the web view
    GtkWidget* window_ = nullptr;   // owned by GTK's toplevel list; null once destroyed
    WebKitWebView* webview_ = nullptr;  // child of window_
    GRef<GtkCssProvider> background_;
    int last_width_ = 0, last_height_ = 0;
};

}  // namespace webshell::gtk
