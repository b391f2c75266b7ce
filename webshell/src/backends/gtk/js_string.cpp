/*
 * Reads page strings through JavaScriptCore's own length property and slice method, so that only
 * the text asked for becomes UTF-8.
 */
#include "backends/gtk/js_string.h"

#include "backends/gtk/gobject_ref.h"

namespace webshell::gtk {
namespace {

// Takes ownership of the GLib text and frees it once copied; null gives an empty string.
std::string take_text(gchar* text) {
    std::string copy(text ? text : "");
    g_free(text);
    return copy;
}

}  // namespace

std::size_t js_string_length(JSCValue* string) {
    auto length = GRef<JSCValue>::adopt(jsc_value_object_get_property(string, "length"));
    double units = length ? jsc_value_to_double(length.get()) : 0;
    // NaN fails this comparison too, so it gives 0 and never reaches the cast.
    return units > 0 ? static_cast<std::size_t>(units) : 0;
}

std::string js_string_head(JSCValue* string, std::size_t units) {
    // A slice of a string shares its characters: nothing is copied but what is converted.
    auto head = GRef<JSCValue>::adopt(jsc_value_object_invoke_method(
        string, "slice", G_TYPE_DOUBLE, 0.0, G_TYPE_DOUBLE, static_cast<double>(units), G_TYPE_NONE));
    return head && jsc_value_is_string(head.get()) ? take_text(jsc_value_to_string(head.get())) : std::string();
}

std::string js_string_text(JSCValue* string) { return take_text(jsc_value_to_string(string)); }

}  // namespace webshell::gtk
