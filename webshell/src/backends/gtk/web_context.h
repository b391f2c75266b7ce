#pragma once
// The one web context of the application's windows, set up to hold little memory.
#include <webkit2/webkit2.h>

#include "backends/gtk/gobject_ref.h"

namespace webshell::gtk {

// A context for local pages: small caches, and web and network processes that give
// memory back early (never killed for it). Call once, before any web view exists.
GRef<WebKitWebContext> make_web_context();

// Settings every web view of that context shares. Without a GPU the page is drawn by the
// CPU: compositing through a software GL driver would only add its buffers and the
// driver's code to the web process, so it is turned off there.
void apply_shared_settings(WebKitSettings* settings);

}  // namespace webshell::gtk
