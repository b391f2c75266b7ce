/*
 * Reads the sidecar's events one by one until it terminates or the receiver yields nothing more.
 * Output lines are repaired to valid text, then written with a prefix to the matching stream. A
 * ready line on standard output reveals the main window, and so does termination, so a server that
 * dies early does not leave the splash window up.
 */
#include "lib/relay.h"

#include <cstdio>

#include "lib/reveal.h"
#include "webshell/text.h"

namespace korvel {
namespace {

// Length of the Unicode White_Space character at the start of `s`, or 0.
size_t leading_space(std::string_view s) {
    // Plain char may be signed, so bytes from 0x80 up would fail these comparisons without the
    // cast.
    auto u = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    if (s.empty()) return 0;
    if ((u(0) >= 0x09 && u(0) <= 0x0D) || u(0) == 0x20) return 1;
    // The two-byte forms of U+0085 and U+00A0.
    if (s.size() >= 2 && u(0) == 0xC2 && (u(1) == 0x85 || u(1) == 0xA0)) return 2;
    if (s.size() >= 3) {
        // Joins the payload bits of a three-byte sequence: E3 80 80 gives 0x3000, the ideographic
        // space. The lead byte is checked next, before the value is used.
        unsigned cp = ((u(0) & 0x0F) << 12) | ((u(1) & 0x3F) << 6) | (u(2) & 0x3F);
        if ((u(0) & 0xF0) != 0xE0) return 0;
        if (cp == 0x1680 || (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 || cp == 0x2029 ||
            cp == 0x202F || cp == 0x205F || cp == 0x3000)
            return 3;
    }
    return 0;
}

void write_line(std::FILE* stream, std::string_view prefix, std::string_view text) {
    std::string line;
    line.reserve(prefix.size() + text.size() + 1);
    line.append(prefix).append(text).push_back('\n');
    // One write per line; a closed stream changes nothing else.
    std::fwrite(line.data(), 1, line.size(), stream);
    std::fflush(stream);
}

std::string optional_number(const std::optional<int>& value) {
    return value ? std::to_string(*value) : "none";
}

}  // namespace

std::string relayed_text(const webshell::CommandEvent& line) {
    std::string text = webshell::utf8_repair(line.bytes);
    // The note goes at the end, so it cannot affect the READY prefix test.
    if (line.cut) text += " [line cut: the rest of it was dropped]";
    return text;
}

bool is_ready_line(std::string_view text) {
    while (size_t n = leading_space(text)) text.remove_prefix(n);
    return text.starts_with("READY");
}

std::string describe_termination(const webshell::CommandEvent& event) {
    return "code " + optional_number(event.code) + ", signal " + optional_number(event.signal);
}

void relay_sidecar_output(webshell::AppHandle app, webshell::EventReceiver events) {
    while (auto event = events.recv()) {
        switch (event->kind) {
            case webshell::CommandEvent::Kind::Stdout: {
                std::string text = relayed_text(*event);
                write_line(stdout, "[sidecar] ", text);
                // Repeated ready lines are harmless, as only the first reveal acts.
                if (is_ready_line(text)) reveal_main_window(app);
                break;
            }
            case webshell::CommandEvent::Kind::Stderr:
                write_line(stderr, "[sidecar:err] ", relayed_text(*event));
                break;
            // An error event is not relayed, and reading goes on.
            case webshell::CommandEvent::Kind::Error:
                break;
            case webshell::CommandEvent::Kind::Terminated:
                write_line(stderr, "[sidecar] terminated: ", describe_termination(*event));
                reveal_main_window(app);
                return;
        }
    }
}

}  // namespace korvel
