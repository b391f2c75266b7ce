// Adds the `shell` namespace: opening addresses in the desktop's handler.
(function () {
  "use strict";
  var api = window.__KORVEL__;
  if (!api || api.shell) return;
  Object.defineProperty(api, "shell", {
    enumerable: true,
    value: Object.freeze({
      open: function (path, openWith) {
        return api.core.invoke("plugin:shell|open", { path: String(path), with: openWith });
      },
    }),
  });
})();
