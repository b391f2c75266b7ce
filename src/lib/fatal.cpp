/*
 * Writes the joined message in one call and flushes it before _Exit, which runs no destructors or
 * atexit handlers.
 */
#include "lib/fatal.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace korvel {

void fatal_stop(std::string_view message, std::string_view detail) {
    std::string line(message);
    line += ": ";
    line += detail;
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
    std::_Exit(101);
}

}  // namespace korvel
