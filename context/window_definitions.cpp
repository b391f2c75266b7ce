/*
 * Describes the two windows given to the shell: a resizable main window that starts hidden, and a
 * small, borderless splash window that starts visible and on top. Both take their title from the
 * product name.
 */
#include "window_definitions.h"

#include "app_context.h"

namespace korvel {

webshell::WindowConfig main_window_definition() {
    webshell::WindowConfig w;
    // The grants in permissions.cpp match this label, so a new label needs a change there too.
    w.label = "main";
    w.url = {webshell::WindowUrl::Kind::App, "index.html"};
    w.title = kProductName;
    w.width = 1280;
    w.height = 800;
    w.min_width = 900;
    w.min_height = 600;
    w.center = false;
    w.resizable = true;
    w.transparent = false;
    // Hidden at creation, which leaves the splash window alone on screen.
    w.visible = false;
    w.decorations = true;
    w.always_on_top = false;
    w.skip_taskbar = false;
    w.shadow = true;
    w.hidden_title = true;
    w.title_bar_style = webshell::parse_title_bar_style("Overlay");
    return w;
}

webshell::WindowConfig splash_window_definition() {
    webshell::WindowConfig w;
    // Also named in the grants, like "main".
    w.label = "splash";
    w.url = {webshell::WindowUrl::Kind::App, "splash.html"};
    w.title = kProductName;
    w.width = 280;
    w.height = 176;
    w.center = true;
    w.resizable = false;
    w.transparent = true;
    w.visible = true;
    w.decorations = false;
    w.always_on_top = true;
    w.skip_taskbar = true;
    w.shadow = false;
    w.hidden_title = false;
    w.title_bar_style = webshell::TitleBarStyle::Visible;
    return w;
}

}  // namespace korvel
