#pragma once
// The web contexts of the application's windows, set up to hold little memory.
#include <webkit2/webkit2.h>

#include "backends/gtk/gobject_ref.h"

namespace webshell::gtk {

// Without a GPU, keeps GTK and WebKit from loading the software GL driver at start;
// called before GTK starts. A page that uses WebGL still loads it in its own process.
void keep_software_gl_unloaded();

// Where the windows keep their site data, one for all of them, so that they share one
// network process that gives memory back early (never killed for it).
GRef<WebKitWebsiteDataManager> make_website_data_manager();

// A context for one window's local pages: small caches, and a web process of its own that
// gives memory back early and ends when the window's web view goes.
GRef<WebKitWebContext> make_web_context(WebKitWebsiteDataManager* data);

// Settings every window's web view shares. Without a GPU the page is drawn by the
// CPU: compositing through a software GL driver would only add its buffers and the
// driver's code to the web process, so it is turned off there.
void apply_shared_settings(WebKitSettings* settings);

}  // namespace webshell::gtk
