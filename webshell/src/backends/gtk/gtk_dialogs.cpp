// Native GTK dialogs, shown without blocking the loop: each answers once from
// its "response" signal and is released there.
#include "backends/gtk/gtk_dialogs.h"

#include <memory>

namespace webshell::gtk {
namespace {

// Keeps the callback alive between showing the dialog and its response, which comes after
// show_file_dialog has returned.
struct FileDialog {
    Backend::PathsDone done;
};

void add_filters(GtkFileChooser* chooser, const FileDialogOptions& options) {
    for (const auto& f : options.filters) {
        GtkFileFilter* filter = gtk_file_filter_new();
        gtk_file_filter_set_name(filter, f.name.c_str());
        // Extensions are given without the dot: "png" becomes the pattern "*.png".
        for (const auto& ext : f.extensions) gtk_file_filter_add_pattern(filter, ("*." + ext).c_str());
        gtk_file_chooser_add_filter(chooser, filter);  // takes the floating reference
    }
}

void on_file_response(GtkNativeDialog* dialog, gint response, gpointer data) {
    // Takes back the state released in show_file_dialog, so it is freed however this function
    // ends. The handler must therefore run only once for each dialog.
    std::unique_ptr<FileDialog> state(static_cast<FileDialog*>(data));
    // Stays empty unless the user accepts, so the caller can tell a cancelled dialog from a list
    // of paths.
    std::optional<std::vector<std::string>> paths;
    if (response == GTK_RESPONSE_ACCEPT) {
        paths.emplace();
        GSList* files = gtk_file_chooser_get_filenames(GTK_FILE_CHOOSER(dialog));
        for (GSList* f = files; f; f = f->next) {
            paths->emplace_back(static_cast<char*>(f->data));
            // The caller owns both the names and the list: each name is freed once copied, and the
            // list nodes after the loop.
            g_free(f->data);
        }
        g_slist_free(files);
    }
    // Drops the reference gtk_file_chooser_native_new gave us. The callback comes last, so it may
    // open another dialog with this one already released.
    g_object_unref(dialog);
    state->done(std::move(paths));
}

void show_file_dialog(GtkWindow* parent, const FileDialogOptions& options, GtkFileChooserAction action,
                      const char* accept, Backend::PathsDone done) {
    GtkFileChooserNative* dialog = gtk_file_chooser_native_new(
        options.title.empty() ? nullptr : options.title.c_str(), parent, action, accept, "取消");
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
    // Several choices are allowed for opening files only. A folder dialog returns one folder even
    // when multiple is set.
    gtk_file_chooser_set_select_multiple(chooser, options.multiple && action == GTK_FILE_CHOOSER_ACTION_OPEN);
    if (action == GTK_FILE_CHOOSER_ACTION_SAVE) gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
    if (options.default_path) {
        if (action == GTK_FILE_CHOOSER_ACTION_SAVE) {
            std::string path = *options.default_path;
            auto slash = path.rfind('/');
            // A save path is split at its last slash: "/home/docs/a.txt" opens "/home/docs" with
            // "a.txt" as the name. A bare name leaves the folder to GTK.
            if (slash != std::string::npos) {
                gtk_file_chooser_set_current_folder(chooser, path.substr(0, slash).c_str());
                path = path.substr(slash + 1);
            }
            gtk_file_chooser_set_current_name(chooser, path.c_str());
        } else {
            // When opening, the default path is taken as the folder to start in, not as a file.
            gtk_file_chooser_set_current_folder(chooser, options.default_path->c_str());
        }
    }
    add_filters(chooser, options);
    auto state = std::make_unique<FileDialog>(FileDialog{std::move(done)});
    // From here the signal handler owns the state. It is connected before the dialog is shown, so
    // no response can be missed.
    g_signal_connect(dialog, "response", G_CALLBACK(on_file_response), state.release());
    // Modal only with a parent, since without one there is no window to block.
    gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(dialog), parent != nullptr);
    gtk_native_dialog_show(GTK_NATIVE_DIALOG(dialog));
}

struct MessageState {
    std::function<void(bool)> done;
};

// Takes ownership of its state as on_file_response does, but a GtkDialog is a widget held by GTK,
// so it is destroyed rather than unreferenced.
void on_message_response(GtkDialog* dialog, gint response, gpointer data) {
    std::unique_ptr<MessageState> state(static_cast<MessageState*>(data));
    gtk_widget_destroy(GTK_WIDGET(dialog));
    // Closing the dialog by its frame or with Escape gives another response code and so counts as
    // false.
    state->done(response == GTK_RESPONSE_OK || response == GTK_RESPONSE_ACCEPT);
}

}  // namespace

void show_open_dialog(GtkWindow* parent, const FileDialogOptions& options, Backend::PathsDone done) {
    // With directory set, the dialog picks folders instead of files.
    show_file_dialog(parent, options,
                     options.directory ? GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER : GTK_FILE_CHOOSER_ACTION_OPEN,
                     "选择", std::move(done));
}

void show_save_dialog(GtkWindow* parent, const FileDialogOptions& options, Backend::PathsDone done) {
    show_file_dialog(parent, options, GTK_FILE_CHOOSER_ACTION_SAVE, "保存", std::move(done));
}

void show_message_dialog(GtkWindow* parent, const MessageDialogOptions& options,
                         std::function<void(bool)> done) {
    // Any kind other than "error" or "warning", an empty one included, is shown as information.
    GtkMessageType type = options.kind == "error"     ? GTK_MESSAGE_ERROR
                          : options.kind == "warning" ? GTK_MESSAGE_WARNING
                                                      : GTK_MESSAGE_INFO;
    // The message goes in through "%s", so a percent sign in it is shown as text and not read as a
    // format.
    GtkWidget* dialog = gtk_message_dialog_new(parent, parent ? GTK_DIALOG_MODAL : GtkDialogFlags{}, type,
                                               GTK_BUTTONS_NONE, "%s", options.message.c_str());
    if (!options.title.empty()) gtk_window_set_title(GTK_WINDOW(dialog), options.title.c_str());
    // Without a cancel label there is a single button. The buttons appear in the order they are
    // added, cancel first.
    if (!options.cancel_label.empty())
        gtk_dialog_add_button(GTK_DIALOG(dialog), options.cancel_label.c_str(), GTK_RESPONSE_CANCEL);
    gtk_dialog_add_button(GTK_DIALOG(dialog), options.ok_label.empty() ? "确定" : options.ok_label.c_str(),
                          GTK_RESPONSE_OK);
    auto state = std::make_unique<MessageState>(MessageState{std::move(done)});
    g_signal_connect(dialog, "response", G_CALLBACK(on_message_response), state.release());
    gtk_widget_show(dialog);
}

}  // namespace webshell::gtk
