#pragma once
// Native dialogs: choosing files or folders, a save location, and messages.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace webshell {

struct FileFilter {
    std::string name;
    std::vector<std::string> extensions;  // without the dot
};

struct FileDialogOptions {
    std::string title;
    bool directory = false;
    bool multiple = false;
    std::optional<std::string> default_path;
    std::vector<FileFilter> filters;
};

struct MessageDialogOptions {
    std::string title;
    std::string message;
    std::string kind = "info";  // "info", "warning" or "error"
    std::string ok_label;       // empty: the platform's own
    std::string cancel_label;   // empty: no cancel button
};

}  // namespace webshell
