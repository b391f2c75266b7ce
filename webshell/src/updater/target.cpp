/*
 * Joins adjacent string literals at compile time into the name of the build's platform, such as
 * "linux-x86_64"; systems other than Windows count as linux.
 */
#include "webshell/updater.h"

namespace webshell::updater {

std::string_view target() {
#if defined(_WIN32)
#define KORVEL_TARGET_OS "windows"
#else
#define KORVEL_TARGET_OS "linux"
#endif
#if defined(__x86_64__) || defined(_M_X64)
    return KORVEL_TARGET_OS "-x86_64";
#elif defined(__aarch64__) || defined(_M_ARM64)
    return KORVEL_TARGET_OS "-aarch64";
#else
#error "no update target is defined for this processor"
#endif
#undef KORVEL_TARGET_OS
}

}  // namespace webshell::updater
