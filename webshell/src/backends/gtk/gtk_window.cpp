/*
 * Implements one application window: a GTK toplevel holding a single WebKit view. The constructor
 * applies the configuration, installs the page scripts and starts the first load; connect_bridge
 * must follow once a shared pointer owns the object. Messages from the page pass through
 * on_page_message to the host, and answers come back through a sink that posts to the main loop
 * and runs a script in the page. Signal handlers receive a bare pointer to the object, so they are
 * disconnected when either side goes away. After the GTK window is destroyed, window_ and webview_
 * are null.
 */
#include "backends/gtk/gtk_window.h"

#include "backends/gtk/open_uri.h"
#include "backends/gtk/page_bridge.h"
#include "backends/gtk/web_context.h"

#include <cstdio>
#include <utility>
#include <vector>

namespace webshell::gtk {
namespace {

// GDK wants channels from 0 to 1, so each is divided by 255: 51 becomes 0.2.
GdkRGBA to_rgba(Color c) {
    return GdkRGBA{c.r / 255.0, c.g / 255.0, c.b / 255.0, c.a / 255.0};
}

// An external address is used unchanged. Any other gets the origin and exactly one added slash if
// it lacks one: "settings.html" becomes origin + "/settings.html", and an empty value origin +
// "/".
std::string page_address(const WindowUrl& url, const std::string& origin) {
    if (url.kind == WindowUrl::Kind::External) return url.value;
    std::string path = url.value;
    if (path.empty() || path.front() != '/') path.insert(path.begin(), '/');
    return origin + path;
}

// The bridge and the API scripts go into the top frame of the application's
// own pages only, never into a frame or a page from elsewhere: the page's into its
// own world, the bridge's other half into the world of the shell's message handler.
void add_page_scripts(WebKitUserContentManager* manager, const Context& context,
                      const std::string& origin) {
    // These strings must outlive the loop below, because the list holds only views of them.
    const std::string page_bridge = page_bridge_script(), world_bridge = world_bridge_script();
    // A null world means the page's own. The page's half of the bridge is added first, ahead of
    // the API scripts.
    std::vector<std::pair<std::string_view, const char*>> sources{{page_bridge, nullptr}};
    for (std::string_view api : context.api_scripts) sources.emplace_back(api, nullptr);
    sources.emplace_back(kDragRegionScript, nullptr);
    sources.emplace_back(world_bridge, kBridgeWorld);
    // The pattern matches every path under the origin. WebKit reads the list up to its null end.
    const std::string app_pages = origin + "/*";
    const gchar* const allow_list[] = {app_pages.c_str(), nullptr};
    constexpr auto kFrames = WEBKIT_USER_CONTENT_INJECT_TOP_FRAME;
    constexpr auto kWhen = WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START;
    for (auto [source, world] : sources) {
        // A view need not end in a zero byte, which the C call needs, so the text is copied.
        std::string text(source);
        WebKitUserScript* script =
            world ? webkit_user_script_new_for_world(text.c_str(), kFrames, kWhen, world, allow_list, nullptr)
                  : webkit_user_script_new(text.c_str(), kFrames, kWhen, allow_list, nullptr);
        webkit_user_content_manager_add_script(manager, script);
        // The manager keeps its own reference to the script, so this releases only ours.
        webkit_user_script_unref(script);
    }
}

void set_window_icon(GtkWindow* window, const Icon& icon) {
    // The pixbuf trusts the sizes it is given, so the data must be exactly four bytes per pixel: a
    // 32 by 32 icon needs 4096. An empty or mismatched icon is skipped and the window keeps its
    // default.
    if (icon.rgba.size() != static_cast<size_t>(icon.width) * icon.height * 4 || icon.width == 0)
        return;
    // The pixels stay in read-only data; the pixbuf only points at them.
    GRef<GdkPixbuf> pixbuf = GRef<GdkPixbuf>::adopt(gdk_pixbuf_new_from_data(
        icon.rgba.data(), GDK_COLORSPACE_RGB, TRUE, 8, static_cast<int>(icon.width),
        static_cast<int>(icon.height), static_cast<int>(icon.width * 4), nullptr, nullptr));
    gtk_window_set_icon(window, pixbuf.get());
}

}  // namespace

// The order matters: the visual is chosen before the window is realized, the scripts and message
// handler are in place before the view exists, and the signals are connected before the first
// load.
GtkWindowBackend::GtkWindowBackend(const WindowConfig& config, const Context& context,
                                   BackendHost& host, WebKitWebContext* web_context,
                                   const std::string& origin, PostToMain post)
    : label_(config.label), host_(host), post_(std::move(post)), origin_(origin) {
    window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    GtkWindow* win = GTK_WINDOW(window_);
    gtk_window_set_title(win, config.title.c_str());
    gtk_window_set_default_size(win, static_cast<int>(config.width), static_cast<int>(config.height));
    if (config.min_width || config.min_height || config.max_width || config.max_height) {
        GdkGeometry geometry{};
        int hints = 0;
        // One side of a pair may be given alone. A missing minimum becomes 0 and a missing maximum
        // G_MAXINT, so a min_width of 400 alone limits the width and leaves the height free.
        if (config.min_width || config.min_height) {
            geometry.min_width = static_cast<int>(config.min_width.value_or(0));
            geometry.min_height = static_cast<int>(config.min_height.value_or(0));
            hints |= GDK_HINT_MIN_SIZE;
        }
        if (config.max_width || config.max_height) {
            geometry.max_width = static_cast<int>(config.max_width.value_or(G_MAXINT));
            geometry.max_height = static_cast<int>(config.max_height.value_or(G_MAXINT));
            hints |= GDK_HINT_MAX_SIZE;
        }
        gtk_window_set_geometry_hints(win, nullptr, &geometry, static_cast<GdkWindowHints>(hints));
    }
    // A position needs both coordinates. With only one of them it is ignored, and center decides.
    if (config.x && config.y)
        gtk_window_move(win, static_cast<int>(*config.x), static_cast<int>(*config.y));
    else if (config.center)
        gtk_window_set_position(win, GTK_WIN_POS_CENTER);
    gtk_window_set_resizable(win, config.resizable);
    gtk_window_set_decorated(win, config.decorations);
    gtk_window_set_keep_above(win, config.always_on_top);
    gtk_window_set_keep_below(win, config.always_on_bottom);
    gtk_window_set_skip_taskbar_hint(win, config.skip_taskbar);
    gtk_window_set_skip_pager_hint(win, config.skip_taskbar);
    gtk_window_set_accept_focus(win, config.focusable);
    gtk_window_set_deletable(win, config.closable);
    if (config.maximized) gtk_window_maximize(win);
    if (config.fullscreen) gtk_window_fullscreen(win);
    if (config.visible_on_all_workspaces) gtk_window_stick(win);
    set_window_icon(win, context.default_window_icon);

    // See-through pixels need a visual with an alpha channel, set before the window is realized.
    // Where the screen has none, the default visual stays. Being app-paintable keeps GTK from
    // drawing the theme's background.
    if (config.transparent) {
        GdkScreen* screen = gtk_widget_get_screen(window_);
        if (GdkVisual* visual = gdk_screen_get_rgba_visual(screen))
            gtk_widget_set_visual(window_, visual);
        gtk_widget_set_app_paintable(window_, TRUE);
    }

    content_ = webkit_user_content_manager_new();
    add_page_scripts(content_, context, origin_);
    // Registered in the bridge's world, so page scripts in the main world do not see the handler.
    // The signal it raises is connected later, in connect_bridge.
    webkit_user_content_manager_register_script_message_handler_in_world(content_, kBridgeHandler,
                                                                         kBridgeWorld);
    // The context and the content manager can be set only while the view is constructed, hence
    // g_object_new with properties.
    webview_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", web_context,
                                            "user-content-manager", content_, nullptr));
    // The view now holds the manager. content_ stays as a borrowed pointer, good only as long as
    // the view lives.
    g_object_unref(content_);
    WebKitSettings* settings = webkit_web_view_get_settings(webview_);
    apply_shared_settings(settings);
    webkit_settings_set_enable_developer_extras(settings, config.devtools);
    webkit_settings_set_javascript_can_access_clipboard(settings, TRUE);
    if (config.user_agent) webkit_settings_set_user_agent(settings, config.user_agent->c_str());
    // The explicit background colour is applied after this one and so wins when both are
    // configured.
    if (config.transparent) (void)set_webview_background_color(Color{0, 0, 0, 0});
    if (config.background_color) {
        (void)set_background_color(config.background_color);
        (void)set_webview_background_color(config.background_color);
    }
    // GTK shrinks a window that cannot be resized to what its content asks for, ignoring the
    // default size. The view therefore asks for the configured size itself.
    if (!config.resizable)
        gtk_widget_set_size_request(GTK_WIDGET(webview_), static_cast<int>(config.width),
                                    static_cast<int>(config.height));
    gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(webview_));
    // Each handler gets this as a bare pointer. The destructor and on_destroy find the handlers
    // again by that same value.
    g_signal_connect(window_, "destroy", G_CALLBACK(on_destroy), this);
    g_signal_connect(window_, "configure-event", G_CALLBACK(on_configure), this);
    g_signal_connect(webview_, "decide-policy", G_CALLBACK(on_decide_policy), this);
    g_signal_connect(webview_, "load-failed", G_CALLBACK(on_load_failed), this);

    // Started only after decide-policy and load-failed are connected, so the first navigation is
    // subject to the same rules as later ones.
    webkit_web_view_load_uri(webview_, page_address(config.url, origin).c_str());
    gtk_widget_show(GTK_WIDGET(webview_));
    if (config.visible)
        gtk_widget_show(window_);
    else
        gtk_widget_realize(window_);  // the native window exists, unmapped
}

GtkWindowBackend::~GtkWindowBackend() {
    // A null window_ means on_destroy has already run and the widgets are gone, so there is
    // nothing to disconnect. Otherwise GTK could still call handlers with a pointer to this freed
    // object.
    if (window_) {
        g_signal_handlers_disconnect_by_data(window_, this);
        g_signal_handlers_disconnect_by_data(webview_, this);
        g_signal_handlers_disconnect_by_data(content_, this);
    }
}

// Kept out of the constructor because answer_sink uses weak_from_this, which yields an empty
// pointer until a shared_ptr owns the object. The part after "::" limits the signal to messages
// for this one handler.
void GtkWindowBackend::connect_bridge() {
    std::string signal = std::string("script-message-received::") + kBridgeHandler;
    g_signal_connect(content_, signal.c_str(), G_CALLBACK(on_page_message), this);
}

// Only the bridge's script in the top frame of an application page reaches the handler,
// and it posts nothing but text of a command's size.
void GtkWindowBackend::on_page_message(WebKitUserContentManager*, WebKitJavascriptResult* result,
                                       gpointer data) {
    auto* self = static_cast<GtkWindowBackend*>(data);
    if (!self->webview_) return;
    const gchar* uri = webkit_web_view_get_uri(self->webview_);
    JSCValue* value = webkit_javascript_result_get_js_value(result);
    // The view's address is checked again for each message, so nothing is passed on once the view
    // shows a page outside the application. Values that are not strings are dropped without an
    // answer.
    if (!uri || !is_app_page(uri, self->origin_) || !jsc_value_is_string(value)) return;
    // The returned text is ours to free, so it is copied into a string first.
    gchar* text = jsc_value_to_string(value);
    std::string message(text ? text : "");
    g_free(text);
    self->host_.page_message(self->label_, uri, message, self->answer_sink());
}

// The sink may be kept and called long after the message. It holds the window weakly, so it does
// not prolong its life, and it reaches the view only through a task on the main loop. If the
// window is gone by then, or the loop is quitting, the script is dropped.
PageScriptSink GtkWindowBackend::answer_sink() {
    std::weak_ptr<GtkWindowBackend> weak = weak_from_this();
    return [weak, post = post_](std::string script) {
        post([weak, script = std::move(script)] {
            if (auto window = weak.lock()) window->run_page_script(script);
        });
    };
}

// A window keeps to the application's pages. A navigation to an address that would
// replace the page without an answer never starts; the answer for the window's own page
// then decides: the application's loads, web addresses go to the system browser, and
// anything else goes nowhere, never into the window.
gboolean GtkWindowBackend::on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision,
                                            WebKitPolicyDecisionType type, gpointer data) {
    auto* self = static_cast<GtkWindowBackend*>(data);
    if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) {
        // WebKitGTK 2.50 does not say which frame a navigation action is for, so the rule
        // serves every frame; once it does, the top frame's "about:srcdoc" can be refused too.
        auto* action = webkit_navigation_policy_decision_get_navigation_action(
            WEBKIT_NAVIGATION_POLICY_DECISION(decision));
        const gchar* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
        // FALSE leaves the decision to WebKit, which goes on with the load. TRUE after an ignore
        // tells it that the matter is settled.
        if (navigation_may_start(uri ? uri : "", self->origin_)) return FALSE;
        webkit_policy_decision_ignore(decision);
        return TRUE;
    }
    // Requests for a new window fall through here to WebKit's default handling.
    if (type != WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
    auto* response = WEBKIT_RESPONSE_POLICY_DECISION(decision);
    // Answers for frames and for resources such as images and scripts pass. Only the document of
    // the window itself is judged below.
    if (!webkit_response_policy_decision_is_main_frame_main_resource(response)) return FALSE;
    const gchar* uri = webkit_uri_request_get_uri(webkit_response_policy_decision_get_request(response));
    std::string address = uri ? uri : "";
    switch (top_level_navigation(address, self->origin_)) {
        case TopLevelNavigation::Load:
            return FALSE;
        case TopLevelNavigation::OpenInBrowser:
            // A failure to open the browser is only logged. The navigation is refused all the
            // same, and the current page stays.
            if (auto opened = open_with_default_handler(address); !opened)
                std::fprintf(stderr, "cannot open %s in the browser: %s\n", address.c_str(),
                             opened.error().c_str());
            break;
        case TopLevelNavigation::Refuse:
            break;
    }
    webkit_policy_decision_ignore(decision);
    return TRUE;
}

// A top-level load elsewhere that fails before its answer (a server that is not there)
// leaves the page as it was, instead of WebKit's error page in its place.
gboolean GtkWindowBackend::on_load_failed(WebKitWebView*, WebKitLoadEvent, gchar* uri, GError*,
                                          gpointer data) {
    auto* self = static_cast<GtkWindowBackend*>(data);
    // TRUE tells WebKit the failure has been handled, which suppresses its error page. For the
    // application's own pages FALSE keeps the default behaviour.
    return !is_app_page(uri ? uri : "", self->origin_);
}

void GtkWindowBackend::run_page_script(const std::string& script) {
    // An answer can arrive after the window was destroyed but before the object is released. It is
    // then dropped. With no callback given, the script's result and errors are not reported.
    if (!webview_) return;
    webkit_web_view_evaluate_javascript(webview_, script.c_str(), -1, nullptr, nullptr, nullptr,
                                        nullptr, nullptr);
}

void GtkWindowBackend::on_destroy(GtkWidget*, gpointer data) {
    auto* self = static_cast<GtkWindowBackend*>(data);
    // Done while content_ can still be used. The destructor will skip this, because window_ is
    // null from the next line on.
    g_signal_handlers_disconnect_by_data(self->content_, self);
    self->window_ = nullptr;
    self->webview_ = nullptr;
    // Told last, with the pointers already cleared, so anything the host does to this window in
    // response finds it marked as destroyed.
    self->host_.window_destroyed(self->label_);
}

gboolean GtkWindowBackend::on_configure(GtkWidget*, GdkEventConfigure* event, gpointer data) {
    auto* self = static_cast<GtkWindowBackend*>(data);
    // The event also comes when the window only moves. Comparing with the last size keeps moves
    // from being reported: dragging an 800 by 600 window sends no "resize".
    if (event->width != self->last_width_ || event->height != self->last_height_) {
        self->last_width_ = event->width;
        self->last_height_ = event->height;
        // A tooltip the web view showed belongs to a place in the old layout: hidden, as the
        // web view never hides it until the pointer moves. The next title hovered shows again.
        gtk_widget_set_has_tooltip(GTK_WIDGET(self->webview_), FALSE);
        gtk_widget_trigger_tooltip_query(GTK_WIDGET(self->webview_));
        self->host_.window_event(self->label_, "resize", {{"width", event->width}, {"height", event->height}});
    }
    // FALSE lets GTK's own handling of the event go on, which lays out the content for the new
    // size.
    return FALSE;
}

Result<void> GtkWindowBackend::show() {
    gtk_widget_show(window_);
    return {};
}

Result<void> GtkWindowBackend::hide() {
    gtk_widget_hide(window_);
    return {};
}

Result<void> GtkWindowBackend::close() {
    // Only asks for the close, as the button in the frame does. The window goes later from the
    // main loop, and on_destroy then reports it.
    gtk_window_close(GTK_WINDOW(window_));
    return {};
}

Result<void> GtkWindowBackend::set_focus() {
    gtk_window_present(GTK_WINDOW(window_));
    // Raising the window alone does not decide which widget gets the keys, so the view is focused
    // as well.
    gtk_widget_grab_focus(GTK_WIDGET(webview_));
    return {};
}

Result<void> GtkWindowBackend::set_title(const std::string& title) {
    gtk_window_set_title(GTK_WINDOW(window_), title.c_str());
    return {};
}

Result<void> GtkWindowBackend::set_background_color(std::optional<Color> color) {
    GtkStyleContext* style = gtk_widget_get_style_context(window_);
    // The previous provider is removed first, or each colour change would leave one more style
    // sheet on the window.
    if (background_) gtk_style_context_remove_provider(style, GTK_STYLE_PROVIDER(background_.get()));
    background_ = {};
    // Without a colour the window falls back to its theme.
    if (!color) return {};
    char css[96];
    // With channels up to 255 the text has at most 49 characters, so it fits the buffer.
    std::snprintf(css, sizeof css, "* { background-color: rgba(%u,%u,%u,%.4f); }", color->r,
                  color->g, color->b, color->a / 255.0);
    background_ = GRef<GtkCssProvider>::adopt(gtk_css_provider_new());
    gtk_css_provider_load_from_data(background_.get(), css, -1, nullptr);
    gtk_style_context_add_provider(style, GTK_STYLE_PROVIDER(background_.get()),
                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    return {};
}

Result<void> GtkWindowBackend::set_webview_background_color(std::optional<Color> color) {
    // No colour means opaque white, not transparent.
    GdkRGBA rgba = to_rgba(color.value_or(Color{255, 255, 255, 255}));
    webkit_web_view_set_background_color(webview_, &rgba);
    return {};
}

Result<void> GtkWindowBackend::set_decorations(bool on) {
    gtk_window_set_decorated(GTK_WINDOW(window_), on);
    return {};
}

Result<void> GtkWindowBackend::minimize() {
    gtk_window_iconify(GTK_WINDOW(window_));
    return {};
}

Result<void> GtkWindowBackend::toggle_maximize() {
    // Asks the window for its present state rather than keeping a flag, so changes the user made
    // through the window manager count too.
    if (gtk_window_is_maximized(GTK_WINDOW(window_)))
        gtk_window_unmaximize(GTK_WINDOW(window_));
    else
        gtk_window_maximize(GTK_WINDOW(window_));
    return {};
}

Result<bool> GtkWindowBackend::is_maximized() {
    // GTK returns an integer gboolean, so the cast makes the result a real bool.
    return static_cast<bool>(gtk_window_is_maximized(GTK_WINDOW(window_)));
}

Result<bool> GtkWindowBackend::is_visible() {
    return static_cast<bool>(gtk_widget_get_visible(window_));
}

Result<void> GtkWindowBackend::start_dragging() {
    GdkDisplay* display = gtk_widget_get_display(window_);
    GdkSeat* seat = gdk_display_get_default_seat(display);
    // A display without a seat or a pointer gives an error instead of a null device in the calls
    // below.
    GdkDevice* pointer = seat ? gdk_seat_get_pointer(seat) : nullptr;
    if (!pointer) return error("no pointer device");
    int x = 0, y = 0;
    // The request comes without a GDK button event, so the position is read from the device. It is
    // in root window coordinates, as the move call expects, and 1 stands for the primary button.
    gdk_device_get_position(pointer, nullptr, &x, &y);
    gtk_window_begin_move_drag(GTK_WINDOW(window_), 1, x, y, GDK_CURRENT_TIME);
    return {};
}

Result<void> GtkWindowBackend::set_zoom(double factor) {
    // Written as a negation so that NaN is refused along with zero and negative factors. A plain
    // "factor <= 0" would let it through.
    if (!(factor > 0)) return error("zoom factor must be positive");
    webkit_web_view_set_zoom_level(webview_, factor);
    return {};
}

Result<void> GtkWindowBackend::set_platform_attribute(WindowAttribute, std::uint32_t) {
    // Fails for every attribute and value, so callers must be ready for the error here.
    return error("window attributes are not supported on this platform");
}

}  // namespace webshell::gtk
