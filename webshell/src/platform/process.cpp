#include <unistd.h>

#include "webshell/platform.h"

namespace webshell::platform {

int process_id() { return static_cast<int>(::getpid()); }

bool pages_draw_title_bar() {
#ifdef _WIN32
    return true;
#else
    return false;
#endif
}

}  // namespace webshell::platform
