/*
 * Declares the open, save and message dialogs, each of which returns at once and passes its result
 * to the given callback later.
 */
#pragma once
#include <gtk/gtk.h>

#include "core/backend.h"

namespace webshell::gtk {

void show_open_dialog(GtkWindow* parent, const FileDialogOptions& options, Backend::PathsDone done);
void show_save_dialog(GtkWindow* parent, const FileDialogOptions& options, Backend::PathsDone done);
void show_message_dialog(GtkWindow* parent, const MessageDialogOptions& options,
                         std::function<void(bool)> done);

}  // namespace webshell::gtk
