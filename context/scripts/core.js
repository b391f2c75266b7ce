// The global API object of every page: command invocation and the namespaces
// the pages use. The internal bridge carries each call to the shell and brings
// back exactly one answer.
(function () {
  "use strict";
  if (window.__KORVEL__) return;

  var pending = new Map();
  var nextId = 1;

  // One call as the shell reads it: the ids on a line of their own, so that a
  // call whose body the shell cannot read is still answered, then the body. The
  // bridge refuses a message that is surely too large for the shell to read.
  function post(id, cmd, args) {
    var bridge = window.__KORVEL_BRIDGE__;
    if (!bridge) throw new Error("the shell bridge is not available");
    var body = JSON.stringify({ cmd: String(cmd), payload: args === undefined ? {} : args });
    bridge.post(id + "," + id + "\n" + body);
  }

  // Callback channels: the shell numbers each message, and the page hands them
  // to `onmessage` in that order.
  var channels = new Map();
  var nextChannel = 1;

  function Channel(onmessage) {
    var id = nextChannel++;
    var state = { next: 0, held: new Map(), handler: onmessage || function () {} };
    channels.set(id, state);
    Object.defineProperty(this, "id", { value: id, enumerable: true });
    Object.defineProperty(this, "onmessage", {
      get: function () { return state.handler; },
      set: function (fn) { state.handler = fn; },
    });
  }
  Channel.prototype.toJSON = function () { return "__CHANNEL__:" + this.id; };

  var ipc = Object.freeze({
    channel: function (id, index, message) {
      var state = channels.get(id);
      if (!state) return;
      state.held.set(index, message);
      while (state.held.has(state.next)) {
        var next = state.held.get(state.next);
        state.held.delete(state.next);
        state.next++;
        try { state.handler(next); } catch (e) { console.error(e); }
      }
    },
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
          post(id, cmd, args);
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
  // A function that calls "plugin:<plugin>|<command>" with the arguments `shape` builds.
  function command(plugin, name, shape) {
    return function () {
      return invoke("plugin:" + plugin + "|" + name, shape ? shape.apply(null, arguments) : {});
    };
  }
  function onWindow(label) { return { label: label }; }

  add("core", { invoke: invoke, Channel: Channel });
  add("app", {
    getName: command("app", "name"),
    getVersion: command("app", "version"),
    getIdentifier: command("app", "identifier"),
  });
  add("dpi", {});
  add("event", {
    // Resolves to a function that stops listening.
    listen: function (event, handler, target) {
      var channel = new Channel(handler);
      return invoke("plugin:event|listen", { event: event, target: target || "*", handler: channel })
        .then(function (eventId) {
          return function () { return invoke("plugin:event|unlisten", { event: event, eventId: eventId }); };
        });
    },
    emit: command("event", "emit", function (event, payload) { return { event: event, payload: payload }; }),
    emitTo: command("event", "emit_to", function (target, event, payload) {
      return { target: target, event: event, payload: payload };
    }),
  });
  add("image", {});
  add("menu", {});
  add("mocks", {});
  add("path", {});
  add("tray", {});
  add("webview", {
    setZoom: command("webview", "set_webview_zoom", function (value, label) { return { value: value, label: label }; }),
  });
  add("webviewWindow", {
    create: command("webview", "create_webview_window", function (options) { return { options: options }; }),
  });
  add("window", {
    minimize: command("window", "minimize", onWindow),
    toggleMaximize: command("window", "toggle_maximize", onWindow),
    close: command("window", "close", onWindow),
    isMaximized: command("window", "is_maximized", onWindow),
    setFocus: command("window", "set_focus", onWindow),
    startDragging: command("window", "start_dragging", onWindow),
    getAll: command("window", "get_all_windows"),
  });
  Object.defineProperty(window, "__KORVEL__", { value: api, enumerable: true });
})();
