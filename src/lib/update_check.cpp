#include "lib/update_check.h"

#include "webshell/runtime.h"

namespace korvel {

void check_update_routed(const webshell::AppHandle&, webshell::Invoke& call) {
    webshell::runtime::spawn([resolver = call.resolver] {
        resolver.reject("更新检查尚不可用");
    });
}

}  // namespace korvel
