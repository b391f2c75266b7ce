// The baseline for the start-up benchmark: a bare GTK + WebKitGTK window.
// Shows a 280 x 176 web view at once, and a second 1280 x 800 window when a
// line arrives on standard input (the counterpart of the server's READY).
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

namespace {

GtkWidget* make_window(int width, int height, const char* html) {
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), "Baseline");
    gtk_window_set_default_size(GTK_WINDOW(window), width, height);
    GtkWidget* view = webkit_web_view_new();
    webkit_web_view_load_html(WEBKIT_WEB_VIEW(view), html, nullptr);
    gtk_container_add(GTK_CONTAINER(window), view);
    gtk_widget_show(view);
    return window;
}

gboolean on_stdin(GIOChannel* channel, GIOCondition, gpointer second) {
    gchar* line = nullptr;
    g_io_channel_read_line(channel, &line, nullptr, nullptr, nullptr);
    g_free(line);
    gtk_widget_show(GTK_WIDGET(second));
    return G_SOURCE_REMOVE;
}

}  // namespace

int main(int argc, char** argv) {
    gtk_init(&argc, &argv);
    GtkWidget* first = make_window(280, 176, "<p>baseline</p>");
    GtkWidget* second = make_window(1280, 800, "<p>main</p>");
    gtk_widget_realize(second);
    gtk_widget_show(first);
    GIOChannel* in = g_io_channel_unix_new(0);
    g_io_add_watch(in, G_IO_IN, on_stdin, second);
    g_signal_connect(first, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
    gtk_main();
    return 0;
}
