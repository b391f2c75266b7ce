#pragma once
#include "webshell/assets.h"

namespace korvel {

// The front end compiled into the executable (generated at build time from web/dist).
webshell::EmbeddedAssetTable embedded_asset_table();

}  // namespace korvel
