// Adds the `updater` namespace: check, download and install. A found release
// is held by the shell under its `rid`; progress arrives through a channel.
(function () {
  "use strict";
  var api = window.__KORVEL__;
  if (!api || api.updater) return;
  function withProgress(command) {
    return function (rid, onEvent) {
      return api.core.invoke("plugin:updater|" + command, {
        rid: rid,
        onEvent: new api.core.Channel(onEvent || function () {}),
      });
    };
  }
  Object.defineProperty(api, "updater", {
    enumerable: true,
    value: Object.freeze({
      check: function (options) { return api.core.invoke("plugin:updater|check", options || {}); },
      download: withProgress("download"),
      install: function (rid) { return api.core.invoke("plugin:updater|install", { rid: rid }); },
      downloadAndInstall: withProgress("download_and_install"),
    }),
  });
})();
