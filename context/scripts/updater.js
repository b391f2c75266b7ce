// Adds the `updater` namespace: check, download and install.
(function () {
  "use strict";
  var api = window.__KORVEL__;
  if (!api || api.updater) return;
  Object.defineProperty(api, "updater", {
    enumerable: true,
    value: Object.freeze({
      check: function (options) { return api.core.invoke("plugin:updater|check", options || {}); },
    }),
  });
})();
