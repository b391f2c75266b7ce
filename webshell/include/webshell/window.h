#pragma once
// Window definitions and the window handle the shell's code uses. Operations
// may be called from any thread: they are carried out on the main thread.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "webshell/result.h"

namespace webshell {

struct Color {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
};

// Where a window's page comes from: a path served from the asset provider, or
// an outside address.
struct WindowUrl {
    enum class Kind { App, External };
    Kind kind = Kind::App;
    std::string value = "index.html";
};

enum class TitleBarStyle { Visible, Transparent, Overlay };

// Read case-insensitively: "transparent" and "overlay", anything else Visible.
TitleBarStyle parse_title_bar_style(std::string_view text);

struct WindowConfig {
    std::string label = "main";
    bool create = true;
    WindowUrl url;
    std::string title = "webshell";
    double width = 800;
    double height = 600;
    std::optional<double> x, y;
    std::optional<double> min_width, min_height, max_width, max_height;
    bool center = false;
    bool resizable = true;
    bool transparent = false;
    bool visible = true;
    bool decorations = true;
    bool always_on_top = false;
    bool always_on_bottom = false;
    bool skip_taskbar = false;
    bool shadow = true;
    bool hidden_title = false;
    TitleBarStyle title_bar_style = TitleBarStyle::Visible;
    bool fullscreen = false;
    bool maximized = false;
    bool maximizable = true;
    bool minimizable = true;
    bool closable = true;
    bool focus = true;
    bool focusable = true;
    bool drag_drop_enabled = true;
    bool visible_on_all_workspaces = false;
    bool content_protected = false;
    bool zoom_hotkeys_enabled = false;
    bool incognito = false;
    bool devtools = false;
    std::optional<std::string> user_agent;
    std::optional<Color> background_color;
};

// Platform window attributes that only some systems know (Windows DWM).
enum class WindowAttribute : std::uint32_t {
    CornerPreference = 33,
    BorderColor = 34,
};

class WindowBackend;
class AppCore;

class Window {
public:
    Window(std::shared_ptr<AppCore> core, std::shared_ptr<WindowBackend> impl);

    const std::string& label() const;
    Result<void> show() const;
    Result<void> hide() const;
    Result<void> close() const;
    Result<void> set_focus() const;
    Result<void> set_title(const std::string& title) const;
    Result<void> set_background_color(std::optional<Color> color) const;
    Result<void> set_webview_background_color(std::optional<Color> color) const;
    Result<void> set_decorations(bool on) const;
    Result<void> minimize() const;
    Result<void> toggle_maximize() const;
    Result<bool> is_maximized() const;
    Result<bool> is_visible() const;
    Result<void> start_dragging() const;
    Result<void> set_zoom(double factor) const;
    // Answers an error where the platform has no such attribute.
    Result<void> set_platform_attribute(WindowAttribute attribute, std::uint32_t value) const;

private:
    std::shared_ptr<AppCore> core_;
    std::shared_ptr<WindowBackend> impl_;
};

}  // namespace webshell
