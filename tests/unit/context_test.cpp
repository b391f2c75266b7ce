/*
 * Builds the app's context and compares it with values written out here: identity, windows,
 * updater settings, icon and scripts. Most tests start from build, which uses the default inputs
 * and an empty asset table; the last one passes altered inputs and expects an error. A change to
 * the configuration, such as a new version number, therefore has to be repeated here.
 */
#include <gtest/gtest.h>

#include "app_context.h"

namespace {

// ASSERT works only in functions that return void, so the check here is an EXPECT that prints the
// error.
webshell::Context build() {
    auto context = korvel::build_app_context(webshell::EmbeddedAssetTable{});
    EXPECT_TRUE(context.ok()) << context.error();
    return std::move(context).value();
}

TEST(AppContext, IdentityAndPackage) {
    auto c = build();
    EXPECT_EQ(c.config.product_name, "Korvel");
    EXPECT_EQ(c.config.version, "0.2.59");
    EXPECT_EQ(c.config.identifier, "com.korvel.app");
    EXPECT_EQ(c.config.dev_url.text, "http://localhost:5173/");
    EXPECT_EQ(c.config.frontend_dist, "../web/dist");
    EXPECT_EQ(c.package.name, "Korvel");
    EXPECT_EQ(c.package.crate_name, "korvel");
    EXPECT_EQ(c.package.version, (webshell::SemVer{0, 2, 59, "", ""}));
    // The parsed version must turn back into the configured text: 0, 2 and 59 give "0.2.59".
    EXPECT_EQ(c.package.version.to_string(), c.config.version);
    EXPECT_TRUE(c.package.authors.empty());
    EXPECT_FALSE(c.app_icon.has_value());
    EXPECT_EQ(c.config.bundle_icons,
              (std::vector<std::string>{"icons/32x32.png", "icons/128x128.png", "icons/128x128@2x.png",
                                        "icons/icon.icns", "icons/icon.ico"}));
    EXPECT_EQ(c.config.external_bin, std::vector<std::string>{"binaries/korvel-server"});
}

TEST(AppContext, WindowDefinitions) {
    auto c = build();
    // An ASSERT, because the references below would otherwise point past the end of the list.
    ASSERT_EQ(c.config.windows.size(), 2u);
    const auto& main = c.config.windows[0];
    const auto& splash = c.config.windows[1];

    EXPECT_EQ(main.label, "main");
    EXPECT_EQ(main.url.value, "index.html");
    EXPECT_EQ(main.title, "Korvel");
    EXPECT_EQ(main.width, 1280);
    EXPECT_EQ(main.height, 800);
    EXPECT_EQ(main.min_width, 900);
    EXPECT_EQ(main.min_height, 600);
    // The main window starts hidden while the splash window starts visible.
    EXPECT_FALSE(main.visible);
    EXPECT_TRUE(main.resizable);
    EXPECT_TRUE(main.decorations);
    EXPECT_FALSE(main.center);
    EXPECT_TRUE(main.hidden_title);
    EXPECT_EQ(main.title_bar_style, webshell::TitleBarStyle::Overlay);

    EXPECT_EQ(splash.label, "splash");
    EXPECT_EQ(splash.url.value, "splash.html");
    EXPECT_EQ(splash.title, "Korvel");
    EXPECT_EQ(splash.width, 280);
    EXPECT_EQ(splash.height, 176);
    EXPECT_FALSE(splash.min_width.has_value());
    EXPECT_TRUE(splash.visible);
    EXPECT_TRUE(splash.center);
    EXPECT_FALSE(splash.resizable);
    EXPECT_TRUE(splash.transparent);
    EXPECT_FALSE(splash.decorations);
    EXPECT_TRUE(splash.always_on_top);
    EXPECT_TRUE(splash.skip_taskbar);
    EXPECT_FALSE(splash.shadow);

    // Settings that both windows share.
    for (const auto& w : c.config.windows) {
        EXPECT_TRUE(w.create);
        EXPECT_TRUE(w.closable);
        EXPECT_FALSE(w.fullscreen);
        EXPECT_FALSE(w.zoom_hotkeys_enabled);
        EXPECT_FALSE(w.background_color.has_value());
    }
}

TEST(AppContext, UpdateConfiguration) {
    auto c = build();
    ASSERT_EQ(c.config.plugins.size(), 1u);
    const auto& updater = c.config.plugins.at("updater");
    // Comparing the complete list of keys makes an added setting fail as well as a missing one.
    std::vector<std::string> keys;
    for (const auto& [key, _] : updater.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"active", "dialog", "endpoints", "pubkey"}));
    EXPECT_EQ(updater["active"], true);
    EXPECT_EQ(updater["dialog"], false);
    ASSERT_EQ(updater["endpoints"].size(), 2u);
    for (const auto& e : updater["endpoints"]) EXPECT_EQ(e.get<std::string>().rfind("https://", 0), 0u);
    EXPECT_TRUE(updater["endpoints"][0].get<std::string>().ends_with("/latest.json"));
    // Both addresses end in "/latest.json", so it is this longer ending that pins down the order
    // of the two.
    EXPECT_TRUE(updater["endpoints"][1].get<std::string>().ends_with("/releases/latest/download/latest.json"));
    EXPECT_EQ(updater["pubkey"].get<std::string>().size(), 152u);
}

TEST(AppContext, IconAndScripts) {
    auto c = build();
    EXPECT_EQ(c.default_window_icon.width, 32u);
    EXPECT_EQ(c.default_window_icon.height, 32u);
    // 32 by 32 pixels of four bytes each make 4096 bytes.
    EXPECT_EQ(c.default_window_icon.rgba.size(), 4096u);
    // The icon is not blank: some pixels are opaque.
    bool opaque = false;
    // The opacity is the fourth byte of each pixel, so the walk starts at 3 and moves on by 4.
    for (size_t i = 3; i < c.default_window_icon.rgba.size(); i += 4) opaque |= c.default_window_icon.rgba[i] == 255;
    EXPECT_TRUE(opaque);
    ASSERT_EQ(c.api_scripts.size(), 5u);
    EXPECT_NE(c.api_scripts[0].find("__KORVEL__"), std::string_view::npos);
    // Script 0 comes first and the four namespaces follow in this order, so entry i is looked for
    // in script i + 1.
    const char* namespaces[] = {"dialog", "process", "shell", "updater"};
    for (int i = 0; i < 4; ++i)
        EXPECT_NE(c.api_scripts[i + 1].find(std::string("api.") + namespaces[i]), std::string_view::npos);
}

TEST(AppContext, BadInputsFail) {
    // The other fields keep their defaults, so a failure can be put down to the one changed field.
    korvel::ContextInputs bad_version;
    bad_version.version = "0.2";
    EXPECT_FALSE(korvel::build_app_context({}, bad_version).ok());
    korvel::ContextInputs bad_url;
    bad_url.dev_url = "not a url";
    EXPECT_FALSE(korvel::build_app_context({}, bad_url).ok());
}

}  // namespace
