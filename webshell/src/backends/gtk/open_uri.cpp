/*
 * Launches an address through GIO and turns a GError into an error result, copying its message
 * before freeing it.
 */
#include "backends/gtk/open_uri.h"

#include <gio/gio.h>

namespace webshell::gtk {

Result<void> open_with_default_handler(const std::string& uri) {
    GError* failure = nullptr;
    if (g_app_info_launch_default_for_uri(uri.c_str(), nullptr, &failure)) return {};
    std::string text = failure ? failure->message : "cannot open the address";
    g_clear_error(&failure);
    return error(text);
}

}  // namespace webshell::gtk
