#pragma once
// A string a page sent, read no further than asked: its length and its head cost the
// same whatever its size, so a sender can be told apart before the rest is converted.
#include <jsc/jsc.h>

#include <cstddef>
#include <string>

namespace webshell::gtk {

// The length in UTF-16 code units; each is at least one byte of the UTF-8 text.
std::size_t js_string_length(JSCValue* string);

// The UTF-8 text of the first `units` code units at most.
std::string js_string_head(JSCValue* string, std::size_t units);

// The whole UTF-8 text.
std::string js_string_text(JSCValue* string);

}  // namespace webshell::gtk
