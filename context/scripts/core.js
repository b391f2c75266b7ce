// The global API object of every page: command invocation and the namespaces
// the pages use. The internal bridge carries each call to the shell and brings
// back exactly one answer.
(function () {
  "use strict";
  if (window.__KORVEL__) return;

  var pending = new Map();
  var nextId = 1;

  function post(message) {
    var handlers = window.webkit && window.webkit.messageHandlers;
    if (!handlers || !handlers.korvel) throw new Error("the shell bridge is not available");
    handlers.korvel.postMessage(JSON.stringify(message));
  }

  var ipc = Object.freeze({
    // Called by the shell with the answer to call `id`.
    answer: function (id, ok, payload) {
      var entry = pending.get(id);
      if (!entry) return;
      pending.delete(id);
      if (ok) entry.resolve(payload);
      else entry.reject(payload);
    },
    invoke: function (cmd, args) {
      return new Promise(function (resolve, reject) {
        var id = nextId++;
        pending.set(id, { resolve: resolve, reject: reject });
        try {
          post({ cmd: String(cmd), callback: id, error: id, payload: args === undefined ? {} : args });
        } catch (e) {
          pending.delete(id);
          reject(String(e && e.message ? e.message : e));
        }
      });
    },
  });
  Object.defineProperty(window, "__KORVEL_IPC__", { value: ipc, enumerable: false });

  function invoke(cmd, args) {
    return ipc.invoke(cmd, args);
  }

  var api = {};
  function add(name, value) {
    Object.defineProperty(api, name, { value: Object.freeze(value), enumerable: true });
  }
  add("core", { invoke: invoke });
  add("app", {});
  add("dpi", {});
  add("event", {});
  add("image", {});
  add("menu", {});
  add("mocks", {});
  add("path", {});
  add("tray", {});
  add("webview", {});
  add("webviewWindow", {});
  add("window", {});
  Object.defineProperty(window, "__KORVEL__", { value: api, enumerable: true });
})();
