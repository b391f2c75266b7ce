// A stored HTML file never runs at the server's origin: framed by a page of any other loopback
// address, or opened on its own, its script cannot read a route of the server. And a page of
// another origin reads no stored file, whatever element or request mode it uses.
import { createServer, type Server } from "node:http";
import type { AddressInfo } from "node:net";
import type { Frame, Page } from "@playwright/test";
import { expect, test } from "./fixtures";
import { api } from "./chat-helpers";
import type { Standin } from "./standin";

const FILE = "/workspace/demo/untrusted/report.html";

// Reads the webhooks route synchronously, so that what it got is written before the load ends.
const DOCUMENT = `<!doctype html><html><body><p id="result">script not run</p><script>
var request = new XMLHttpRequest();
var result;
try {
  request.open("GET", "/api/webhooks", false);
  request.send();
  result = "read " + request.status + " " + request.responseText;
} catch (error) {
  result = "refused " + error.name;
}
document.getElementById("result").textContent = result;
</script></body></html>`;

/** A page of its own loopback address, holding `body`. */
function otherPage(body: string): Promise<{ url: string; server: Server }> {
  const server = createServer((_req, res) => {
    res.writeHead(200, { "Content-Type": "text/html; charset=utf-8" });
    res.end(`<!doctype html><title>other page</title>${body}`);
  });
  return new Promise((resolve) =>
    server.listen(0, "127.0.0.2", () => resolve({ url: `http://127.0.0.2:${(server.address() as AddressInfo).port}/`, server })),
  );
}

const rawAddress = (standin: Standin, query = "") => `${standin.url}/api/raw${FILE}${query}`;

const webhookReads = async (standin: Standin) => (await standin.log()).filter((entry) => entry.path === "/api/webhooks");

async function framedDocument(page: Page, address: string): Promise<{ frame: Frame; close: () => Promise<void> }> {
  const { url, server } = await otherPage(`<iframe src="${address}" width="600" height="200"></iframe>`);
  await page.goto(url);
  const frame = page.frames().find((candidate) => candidate.url() === address);
  if (!frame) throw new Error(`no frame of ${address}`);
  await frame.waitForLoadState("load");
  return { frame, close: () => new Promise((resolve) => server.close(() => resolve())) };
}

test.beforeEach(async ({ standin }) => {
  expect((await api(standin, "PUT", "/api/fs/write", { path: FILE, content: DOCUMENT })).status).toBe(200);
});

test("framed by a page of another loopback address, the stored document's script does not run", async ({ page, standin }) => {
  const { frame, close } = await framedDocument(page, rawAddress(standin));
  try {
    await expect(frame.locator("#result")).toHaveText("script not run");
    expect(await webhookReads(standin)).toEqual([]);
  } finally {
    await close();
  }
});

test("framed as a visualization, the script runs in an opaque origin and the server refuses it", async ({ page, standin }) => {
  const { frame, close } = await framedDocument(page, rawAddress(standin, "?visualization=1&theme=light"));
  try {
    await expect(frame.locator("#result")).toHaveText("refused NetworkError");
    expect((await webhookReads(standin)).map((entry) => entry.status)).toEqual([403]);
  } finally {
    await close();
  }
});

test("opened on its own, the stored document's script does not run", async ({ page, standin }) => {
  await page.goto(rawAddress(standin));
  await expect(page.locator("#result")).toHaveText("script not run");
  expect(await webhookReads(standin)).toEqual([]);
});

// What the other page tries on each address of a stored script, style sheet and picture. Each
// way answers what it read, or "nothing".
const READS = `<div id="probe"></div><script>
function loaded(element) {
  return new Promise(function (done) { element.onload = element.onerror = done; document.head.appendChild(element); });
}
var ways = {
  classic: async function (files) {
    var script = document.createElement("script");
    script.src = files.script;
    await loaded(script);
    return typeof window.storedSecret === "string" ? window.storedSecret : "nothing";
  },
  module: async function (files) {
    var script = document.createElement("script");
    script.type = "module";
    script.src = files.script;
    await loaded(script);
    return typeof window.storedSecret === "string" ? window.storedSecret : "nothing";
  },
  stylesheet: async function (files) {
    var link = document.createElement("link");
    link.rel = "stylesheet";
    link.href = files.style;
    await loaded(link);
    var style = getComputedStyle(document.getElementById("probe"));
    var read = style.getPropertyValue("--stored-secret").trim() + " " + style.width;
    link.remove();
    return /password|123px/.test(read) ? read : "nothing";
  },
  worker: function (files) {
    return new Promise(function (done) {
      try { new Worker(files.script); return done("started a worker"); } catch (error) {}
      var code = "try { importScripts(" + JSON.stringify(files.script) + "); } catch (error) {}" +
        "postMessage(typeof self.storedSecret === 'string' ? self.storedSecret : 'nothing');";
      var worker = new Worker(URL.createObjectURL(new Blob([code], { type: "text/javascript" })));
      worker.onmessage = function (event) { done(event.data); };
      worker.onerror = function () { done("nothing"); };
    });
  },
  noCorsFetch: async function (files) {
    try {
      var answer = await fetch(files.script, { mode: "no-cors" });
      var text = await answer.text();
      return text === "" ? "nothing" : text;
    } catch (error) {
      return "nothing";
    }
  },
  canvas: async function (files) {
    var image = new Image();
    image.src = files.picture;
    var loadedImage = await new Promise(function (done) { image.onload = function () { done(true); }; image.onerror = function () { done(false); }; });
    if (!loadedImage) return "nothing";
    var canvas = document.createElement("canvas");
    canvas.width = canvas.height = 1;
    var context = canvas.getContext("2d");
    context.drawImage(image, 0, 0);
    try { return Array.from(context.getImageData(0, 0, 1, 1).data).join(","); } catch (error) { return "nothing"; }
  },
};
window.readAll = async function (files) {
  var read = {};
  for (var name in ways) { delete window.storedSecret; read[name] = await ways[name](files); }
  return read;
};
</script>`;

const STORED = "/workspace/demo/untrusted";
// A red pixel.
const PIXEL = "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR4nGP4z8DwHwAFAAH/iZk9HQAAAABJRU5ErkJggg==";

test("a page of another loopback address reads no stored file as a script, module, style sheet, worker, no-cors fetch or canvas", async ({ page, standin }) => {
  const writes = [
    api(standin, "PUT", "/api/fs/write", { path: `${STORED}/config.js`, content: 'self.storedSecret = "db-password";' }),
    api(standin, "PUT", "/api/fs/write", { path: `${STORED}/look.css`, content: '#probe { --stored-secret: "db-password"; width: 123px; }' }),
    api(standin, "PUT", "/api/fs/write-data-url", { path: `${STORED}/pixel.png`, data_url: `data:image/png;base64,${PIXEL}` }),
  ];
  for (const written of await Promise.all(writes)) expect(written.status).toBe(200);
  const { url, server } = await otherPage(READS);
  try {
    await page.goto(url);
    const addresses = {
      "the file route": (file: string) => `${standin.url}/api/files?path=${encodeURIComponent(`${STORED}/${file}`)}`,
      "the raw-file route": (file: string) => `${standin.url}/api/raw${STORED}/${file}`,
    };
    for (const [route, address] of Object.entries(addresses)) {
      const files = { script: address("config.js"), style: address("look.css"), picture: address("pixel.png") };
      const read = await page.evaluate((files) => (window as unknown as { readAll: (f: typeof files) => Promise<Record<string, string>> }).readAll(files), files);
      expect(read, route).toEqual({ classic: "nothing", module: "nothing", stylesheet: "nothing", worker: "nothing", noCorsFetch: "nothing", canvas: "nothing" });
    }
  } finally {
    await new Promise((resolve) => server.close(() => resolve(undefined)));
  }
});
