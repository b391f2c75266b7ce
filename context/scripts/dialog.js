// Adds the `dialog` namespace: message, open and save dialogs.
(function () {
  "use strict";
  var api = window.__KORVEL__;
  if (!api || api.dialog) return;
  function call(command, options) {
    return api.core.invoke("plugin:dialog|" + command, { options: options || {} });
  }
  Object.defineProperty(api, "dialog", {
    enumerable: true,
    value: Object.freeze({
      message: function (message, options) {
        return call("message", Object.assign({ message: String(message) }, options || {}));
      },
      open: function (options) { return call("open", options); },
      save: function (options) { return call("save", options); },
    }),
  });
})();
