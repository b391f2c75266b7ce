// A stored HTML file never runs at the server's origin: framed by a page of any other loopback
// address, or opened on its own, its script cannot read a route of the server.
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

/** A page of its own loopback address that frames `address`. */
function framingPage(address: string): Promise<{ url: string; server: Server }> {
  const server = createServer((_req, res) => {
    res.writeHead(200, { "Content-Type": "text/html; charset=utf-8" });
    res.end(`<!doctype html><title>other page</title><iframe src="${address}" width="600" height="200"></iframe>`);
  });
  return new Promise((resolve) =>
    server.listen(0, "127.0.0.2", () => resolve({ url: `http://127.0.0.2:${(server.address() as AddressInfo).port}/`, server })),
  );
}

const rawAddress = (standin: Standin, query = "") => `${standin.url}/api/raw${FILE}${query}`;

const webhookReads = async (standin: Standin) => (await standin.log()).filter((entry) => entry.path === "/api/webhooks");

async function framedDocument(page: Page, address: string): Promise<{ frame: Frame; close: () => Promise<void> }> {
  const { url, server } = await framingPage(address);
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
