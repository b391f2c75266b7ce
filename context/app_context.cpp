/*
 * Assembles the shell's context from fixed settings, the asset table and the version and address
 * in the inputs. The window definitions and updater settings go into the configuration, while the
 * permission manifests are resolved into grants that the authority holds beside them. A version,
 * an address or a grant table that fails returns its error before the context is made.
 */
#include "app_context.h"

#include <memory>

#include "default_icon.h"
#include "page_scripts.h"
#include "permissions.h"
#include "update_config.h"
#include "window_definitions.h"

namespace korvel {

webshell::Result<webshell::Context> build_app_context(webshell::EmbeddedAssetTable assets,
                                                      const ContextInputs& inputs) {
    webshell::Config config;
    config.product_name = kProductName;
    config.version = inputs.version;
    config.identifier = kIdentifier;

    config.windows.reserve(2);
    config.windows.push_back(main_window_definition());
    config.windows.push_back(splash_window_definition());

    auto dev_url = webshell::Url::parse(inputs.dev_url);
    if (!dev_url) return webshell::error(dev_url.error());
    config.dev_url = std::move(dev_url).value();
    config.frontend_dist = "../web/dist";

    config.bundle_icons = {"icons/32x32.png", "icons/128x128.png", "icons/128x128@2x.png",
                           "icons/icon.icns", "icons/icon.ico"};
    config.external_bin = {"binaries/korvel-server"};
    config.plugins.emplace("updater", update_configuration());

    // The configuration keeps the version as text; the package record needs it parsed.
    auto version = webshell::SemVer::parse(inputs.version);
    if (!version) return webshell::error(version.error());

    auto manifests = build_permission_manifests();
    auto grants = build_grant_table(manifests);
    if (!grants) return webshell::error(grants.error());
    // The grants are resolved from the manifests, so the manifests can be moved away only after
    // that call.
    auto authority = std::make_shared<const webshell::Authority>(std::move(manifests), std::move(grants).value());

    webshell::Context context;
    // The configuration is complete by now and is not read again here.
    context.config = std::move(config);
    context.package = {kProductName, std::move(version).value(), "", "", "korvel"};
    context.default_window_icon = default_window_icon();
    context.authority = std::move(authority);
    context.assets = std::make_unique<webshell::EmbeddedAssets>(assets);
    context.api_scripts = kPageScripts;
    return context;
}

webshell::Result<webshell::Context> build_context_on_thread(webshell::EmbeddedAssetTable assets,
                                                            const ContextInputs& inputs) {
    return build_app_context(assets, inputs);
}

}  // namespace korvel
