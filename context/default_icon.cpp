/*
 * Describes the linked-in pixel array as a 32 by 32 icon.
 */
#include "default_icon.h"

#include <cstdint>

extern "C" const std::uint8_t korvel_default_icon_rgba[];

namespace korvel {

webshell::Icon default_window_icon() {
    // The declaration has no bound, so the length is given: 4096 bytes.
    return {std::span<const std::uint8_t>(korvel_default_icon_rgba, 32 * 32 * 4), 32, 32};
}

}  // namespace korvel
