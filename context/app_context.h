#pragma once
// The application's built-in configuration, assembled once at start-up.
#include "app_version.h"
#include "webshell/assets.h"
#include "webshell/context.h"
#include "webshell/result.h"

namespace korvel {

inline constexpr const char* kProductName = "Korvel";
inline constexpr const char* kIdentifier = "com.korvel.app";
inline constexpr const char* kDevUrl = "http://localhost:5173/";

// Values the context is made of that a test build may replace to force a failure.
struct ContextInputs {
    const char* version = kVersion;
    const char* dev_url = kDevUrl;
};

// Fails only when the version text or the development address does not parse.
webshell::Result<webshell::Context> build_app_context(webshell::EmbeddedAssetTable assets,
                                                      const ContextInputs& inputs = {});

// Body of the start-up thread that creates the context.
webshell::Result<webshell::Context> build_context_on_thread(webshell::EmbeddedAssetTable assets,
                                                            const ContextInputs& inputs = {});

}  // namespace korvel
