import assert from "node:assert/strict";
import { after, before, beforeEach, test } from "node:test";
import { unzipSync } from "fflate";
import { call, startServer, type RunningServer } from "./server-process";

let server: RunningServer;
const post = async (path: string, json: unknown) => {
  const answer = await call(server.port, "POST", path, { json });
  return { status: answer.status, body: JSON.parse(answer.body) as Record<string, unknown> };
};
const bytes = async (path: string) => {
  const answer = await fetch(`http://127.0.0.1:${server.port}${path}`);
  return { status: answer.status, headers: answer.headers, bytes: new Uint8Array(await answer.arrayBuffer()) };
};
const PNG_SIGNATURE = [0x89, 0x50, 0x4e, 0x47];

before(async () => {
  server = await startServer({ KORVEL_STANDIN_CONTROL: "1" });
});
after(() => server.stop());
beforeEach(() => call(server.port, "POST", "/__control/reset"));

test("a generated picture is a PNG served from the article routes, until it is deleted", async () => {
  const { models } = JSON.parse((await call(server.port, "GET", "/api/wechat/image-models")).body) as { models: string[] };
  const generated = await post("/api/wechat/generate-image", { prompt: "一只猫", model: models[0], size: "2560x1440" });
  assert.equal(generated.status, 200);
  const { url, path } = generated.body as { url: string; path: string };
  assert.match(url, /^\/api\/wechat\/images\/[\w.-]+\.png$/);
  const image = await bytes(url);
  assert.equal(image.status, 200);
  assert.equal(image.headers.get("content-type"), "image/png");
  assert.deepEqual([...image.bytes.slice(0, 4)], PNG_SIGNATURE);

  assert.equal((await post("/api/wechat/delete-image", { path })).status, 200);
  assert.equal((await bytes(url)).status, 404);
});

test("generation refuses a missing prompt, an unknown model and an unknown size with a detail", async () => {
  for (const request of [
    { prompt: " ", model: "flux-schnell", size: "" },
    { prompt: "猫", model: "no-such-model", size: "" },
    { prompt: "猫", model: "flux-schnell", size: "1x1" },
  ]) {
    const answer = await post("/api/wechat/generate-image", request);
    assert.equal(answer.status, 400, JSON.stringify(request));
    assert.equal(typeof answer.body.detail, "string");
  }
});

test("the zip holds the pictures of the conversation's cards that are not deleted", async () => {
  const first = (await post("/api/wechat/generate-image", { prompt: "一", model: "flux-schnell", size: "" })).body;
  const second = (await post("/api/wechat/generate-image", { prompt: "二", model: "flux-schnell", size: "" })).body;
  await post("/api/wechat/generate-image", { prompt: "别的对话", model: "flux-schnell", size: "" });
  const state = JSON.stringify({ activeTheme: "minimal", cards: { a: { ...first, deleted: false }, b: { ...second, deleted: true } } });
  await call(server.port, "PUT", "/api/wechat/t%201/state", { json: { state } });

  const zip = await bytes("/api/wechat/t%201/images-zip");
  assert.equal(zip.status, 200);
  assert.equal(zip.headers.get("content-disposition"), 'attachment; filename="wechat-images.zip"');
  const files = unzipSync(zip.bytes);
  assert.deepEqual(Object.keys(files), [String(first.path).split("/").at(-1)]);
  assert.deepEqual([...(Object.values(files)[0] ?? []).slice(0, 4)], PNG_SIGNATURE);
  assert.deepEqual(Object.keys(unzipSync((await bytes("/api/wechat/nobody/images-zip")).bytes)), []);
});
