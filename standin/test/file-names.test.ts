import assert from "node:assert/strict";
import { after, before, beforeEach, describe, test } from "node:test";
import { multipart } from "./multipart";
import { call, callJson, startServer, type RunningServer } from "./server-process";

let server: RunningServer;
before(async () => (server = await startServer({ KORVEL_STANDIN_CONTROL: "1" })));
after(() => server.stop());
beforeEach(() => call(server.port, "POST", "/__control/reset"));

const json = (method: string, path: string, body?: unknown) => callJson(server.port, method, path, body);
const PNG = "data:image/png;base64,iVBORw0KGgo=";

const filesBelow = async (root: string) =>
  ((await json("GET", `/api/fs/search?root=${encodeURIComponent(root)}&q=&limit=100000`)).body.entries as Array<{ path: string }>).map((entry) => entry.path);
const skillFiles = async (skill: string) =>
  (((await json("GET", `/api/skills/${skill}`)).body.files ?? []) as Array<{ rel_path: string }>).map((file) => file.rel_path);

/**
 * Stores a file under `name` through each route that takes a name, answering [status, detail]
 * or, for bundles, whether it was kept; and what the route's folder holds.
 */
const routes: Array<[string, (name: string) => Promise<unknown>, () => Promise<string[]>]> = [
  ["PUT /api/fs/write", async (name) => answerOf(await json("PUT", "/api/fs/write", { path: `~/notes/${name}`, content: "x" })), () => filesBelow("~/notes")],
  ["PUT /api/fs/write-data-url", async (name) => answerOf(await json("PUT", "/api/fs/write-data-url", { path: `/workspace/${name}`, data_url: PNG })), () => filesBelow("/workspace")],
  ["PUT /api/skills/{name}/file", async (name) => answerOf(await json("PUT", "/api/skills/pdf/file", { rel_path: `refs/${name}`, content: "x" })), () => skillFiles("pdf")],
  ["POST /api/skills/install-bundle", async (name) => {
    const form = multipart([
      { field: "name", value: "bundled" },
      { field: "files", value: "# Tool\n", filename: "tool/SKILL.md" },
      { field: "files", value: "x", filename: `tool/${name}` },
    ]);
    const installed = await call(server.port, "POST", "/api/skills/install-bundle", { body: form.body, headers: { "Content-Type": form.type } });
    assert.equal(installed.status, 200);
    const files = (await json("GET", "/api/skills/bundled")).body.files as Array<{ rel_path: string }>;
    return files.some((file) => file.rel_path === name) ? "kept" : "dropped";
  }, async () => (await skillFiles("bundled")).filter((path) => path !== "SKILL.md")],
];

function answerOf(answer: { status: number; body: unknown }): unknown {
  return answer.status === 200 ? 200 : [answer.status, (answer.body as { detail?: unknown }).detail];
}

const refusalOf: Record<string, unknown> = {
  "PUT /api/fs/write": [403, "不能写入这个位置"],
  "PUT /api/fs/write-data-url": [403, "不能写入这个位置"],
  "PUT /api/skills/{name}/file": [403, "只能写入 Skill 自己的目录"],
  "POST /api/skills/install-bundle": "dropped",
};
const acceptedBy: Record<string, unknown> = { "POST /api/skills/install-bundle": "kept" };

// Names a server on Windows could not store, or would read as another file or a device.
const refused: Array<[string, string]> = [
  ["a NUL", "a\u0000b.md"],
  ["a line break", "a\nb.md"],
  ["a carriage return", "a\rb.md"],
  ["a line separator", "a\u2028b.md"],
  ["a right-to-left override", "report\u202Egpj.exe"],
  ["a reserved device", "CON"],
  ["a reserved device in lower case", "nul"],
  ["a reserved device with an extension", "com1.txt"],
  ["a reserved device with a space before its extension", "LPT1 .log"],
  ["a reserved device with a superscript digit", "COM\u00B9"],
  ["a trailing dot", "notes."],
  ["a trailing space", "notes "],
  ["an empty part (a doubled slash)", "a//b.md"],
  ["a drive", "C:\\x"],
  ["backslashes that climb", "a\\..\\..\\b"],
  ["a stream name", "notes.md:hidden"],
  ["a wildcard", "what?.md"],
  ["a climbing part", "../b.md"],
  ["a part of 256 characters", `${"a".repeat(253)}.md`],
  ["a part of 5,000 characters", "a".repeat(5000)],
  ["a part of 86 Chinese characters (258 bytes)", "周".repeat(86)],
  ["a path of 40,000 characters", `${"a/".repeat(19_998)}b.md`],
  ["a path just over the limit", `${"d".repeat(200)}/`.repeat(20) + `${"n".repeat(70)}.md`],
  ["nothing but a zero-width space", "\u200B"],
  ["nothing but a Hangul filler", "\u3164"],
  ["nothing but ideographic spaces", "\u3000\u3000"],
  ["nothing but a Mongolian vowel separator", "\u180E"],
  ["a byte-order mark first", "\uFEFFnotes.md"],
  ["invisible characters of several kinds", "\u200B\u2060\u3164"],
  ["the console input device", "CONIN$"],
  ["the console output device with an extension", "conout$.txt"],
  ["the clock device", "CLOCK$"],
  ["the clock device with an extension", "clock$.md"],
  ["a lone high surrogate", "a\uD800b.md"],
  ["a lone low surrogate", "\uDC00.md"],
  ["U+FFFE", "a\uFFFE.md"],
  ["U+FFFF", "\uFFFF"],
];
const accepted: Array<[string, string]> = [
  ["a plain name", "notes.md"],
  ["a hidden file", ".env"],
  ["a name in Chinese", "周报 第一周.md"],
  ["a device name inside a longer one", "console.log"],
  ["a device name with a suffix", "con-notes.md"],
  ["COM10, no device", "com10"],
  ["a folder", "sub/notes.md"],
  ["a part of 255 characters", `${"a".repeat(252)}.md`],
  ["a part of 85 Chinese characters (255 bytes)", "周".repeat(85)],
  ["a deep path within the limit", `${"d".repeat(200)}/`.repeat(18) + "notes.md"],
  ["a name with an emoji", "📄 notes.md"],
  ["a name with a zero-width joiner inside", "👩\u200D💻.md"],
  ["a device name with a dollar inside a longer one", "conin$s.md"],
];

describe("names a file is stored under", () => {
  for (const [route, store, written] of routes) {
    for (const [what, name] of refused) {
      // A multipart part's file name cannot carry a NUL, a line break or half a surrogate pair at all.
      if (route.includes("bundle") && /[\u0000\n\r]|[\uD800-\uDFFF]/u.test(name)) continue;
      test(`${route} refuses a name with ${what}`, async () => {
        const before = await written();
        assert.deepEqual(await store(name), refusalOf[route]);
        assert.deepEqual(await written(), before);
      });
    }
    for (const [what, name] of accepted) {
      test(`${route} takes ${what}`, async () => assert.deepEqual(await store(name), acceptedBy[route] ?? 200));
    }
  }

  test("a skill is not named after a device", async () => {
    for (const name of ["con", "aux", "lpt9"]) {
      const created = await json("POST", "/api/skills", { name, content: "# x\n" });
      assert.deepEqual([created.status, created.body], [422, { detail: "标识名称无效" }], name);
    }
    assert.equal((await json("POST", "/api/skills", { name: "console", content: "# x\n" })).status, 200);
  });
});
