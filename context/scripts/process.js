// Adds the `process` namespace: exit and restart.
(function () {
  "use strict";
  var api = window.__KORVEL__;
  if (!api || api.process) return;
  Object.defineProperty(api, "process", {
    enumerable: true,
    value: Object.freeze({
      exit: function (code) { return api.core.invoke("plugin:process|exit", { code: code || 0 }); },
      relaunch: function () { return api.core.invoke("plugin:process|restart"); },
    }),
  });
})();
