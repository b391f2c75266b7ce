/*
 * Forwards window operations to the window's backend. Each one made by WINDOW_OP hands a closure
 * to on_main and returns its result; the closed check sits inside that closure, so it is made
 * right before the operation and not when the caller asks. label skips this path and reads the
 * backend directly.
 */
#include "webshell/window.h"

#include <algorithm>
#include <cctype>

#include "core/app_core.h"

namespace webshell {

// Case does not matter, and an unknown or empty text gives Visible. The lambda takes unsigned char
// because std::tolower is undefined for most negative values, which a plain char may hold.
TitleBarStyle parse_title_bar_style(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower == "transparent") return TitleBarStyle::Transparent;
    if (lower == "overlay") return TitleBarStyle::Overlay;
    return TitleBarStyle::Visible;
}

Window::Window(std::shared_ptr<AppCore> core, std::shared_ptr<WindowBackend> impl)
    : core_(std::move(core)), impl_(std::move(impl)) {}

const std::string& Window::label() const { return impl_->label(); }

// Every operation runs on the main thread, hopping there when called elsewhere,
// and only while the window is open.
#define WINDOW_OP(T, name, params, args)                                                    \
    Result<T> Window::name params const {                                                   \
        auto impl = impl_;                                                                  \
        return on_main<T>(*core_, [=]() -> Result<T> {                                      \
            if (impl->closed()) return error("window \"" + impl->label() + "\" is closed"); \
            return impl->name args;                                                         \
        });                                                                                 \
    }

// The parentheses around params and args keep their commas within one macro argument. The closure
// captures by value, so it holds its own copy of an argument such as title, and of the pointer to
// the backend.
WINDOW_OP(void, show, (), ())
WINDOW_OP(void, hide, (), ())
WINDOW_OP(void, close, (), ())
WINDOW_OP(void, set_focus, (), ())
WINDOW_OP(void, set_title, (const std::string& title), (title))
WINDOW_OP(void, set_background_color, (std::optional<Color> color), (color))
WINDOW_OP(void, set_webview_background_color, (std::optional<Color> color), (color))
WINDOW_OP(void, set_decorations, (bool on), (on))
WINDOW_OP(void, minimize, (), ())
WINDOW_OP(void, toggle_maximize, (), ())
WINDOW_OP(bool, is_maximized, (), ())
WINDOW_OP(bool, is_visible, (), ())
WINDOW_OP(void, start_dragging, (), ())
WINDOW_OP(void, set_zoom, (double factor), (factor))
WINDOW_OP(void, set_platform_attribute, (WindowAttribute attribute, std::uint32_t value),
          (attribute, value))

#undef WINDOW_OP

}  // namespace webshell
