import { describe, expect, it } from "vitest";
import { addSample, foldImportEvent, progressTitle, speedText, startProgress } from "./importProgress";
import { importItems, readListing } from "./repoEntries";
import { entryName, slugOf } from "./slug";

describe("the slug rule", () => {
  it.each([
    ["My PDF Tool!!", "my-pdf-tool"],
    ["  a__b--c  ", "a-b-c"],
    ["-_x_-", "x"],
    ["网页抓取", ""],
    ["a".repeat(39) + "!b", "a".repeat(39)],
    ["keep_one-under", "keep_one-under"],
  ])("%j gives %j", (text, slug) => expect(slugOf(text)).toBe(slug));

  it("keeps at most 40 characters without a trailing dash", () => {
    const slug = slugOf(`${"abcdefghi ".repeat(6)}`);
    expect(slug.length).toBeLessThanOrEqual(40);
    expect(slug.endsWith("-")).toBe(false);
  });

  it("a listed entry whose slug is empty keeps its name", () => expect(entryName("技能")).toBe("技能"));
});

describe("the speed figure", () => {
  it("two samples 3 s apart with 3 MiB between them show 1.0 MB/s", () => {
    const first = addSample([], { ts: 10, bytes: 0 });
    expect(speedText(addSample(first.samples, { ts: 13, bytes: 3_145_728 }).speed)).toBe("1.0 MB/s");
  });

  it("drops the oldest samples beyond 1.5 s once more than two are kept", () => {
    let samples = addSample([], { ts: 0, bytes: 0 }).samples;
    samples = addSample(samples, { ts: 1, bytes: 1024 }).samples;
    const last = addSample(samples, { ts: 2, bytes: 3072 });
    expect(last.samples.map((sample) => sample.ts)).toEqual([1, 2]);
    expect(last.speed).toBe(2048);
  });

  it.each([
    [0, "0 KB/s"],
    [-5, "0 KB/s"],
    [1536, "2 KB/s"],
    [1_048_575, "1024 KB/s"],
    [1_048_576, "1.0 MB/s"],
  ])("%d bytes per second read %j", (speed, text) => expect(speedText(speed)).toBe(text));
});

describe("the import", () => {
  it("folds the stream into progress, per-skill states and the result", () => {
    const events = [
      { type: "plan", total_files: 4 },
      { type: "file", completed_files: 1, total_files: 4, skill: "a", ts: 1, cumulative_bytes: 100 },
      { type: "skill_done", name: "a" },
      { type: "file", completed_files: 2, total_files: 4, skill: "b", ts: 2, cumulative_bytes: 300 },
      { type: "skill_error", name: "b" },
      { type: "done", installed: ["a"], errors: [{ name: "b", error: "坏了" }] },
    ];
    const start = startProgress(["a", "b", "c"]);
    expect(progressTitle(start)).toBe("正在安装 0/… 文件");
    const end = events.reduce(foldImportEvent, start);
    expect(end.states).toEqual({ a: "done", b: "error", c: "pending" });
    expect([progressTitle(end), end.speed, end.result]).toEqual(["正在安装 2/4 文件", 0, { installed: ["a"], errors: [{ name: "b", error: "坏了" }] }]);
  });

  it("sends only the chosen entries, renamed, with the analysed address as source and their other fields", () => {
    const { entries, total } = readListing({ items: [{ name: "My PDF Tool!!", size: 10, path: "p" }, { name: "b", size: 1 }, { name: "c" }] });
    expect(total).toBe(3);
    expect(importItems(entries, new Set(["my-pdf-tool", "c"]), "https://github.com/o/r")).toEqual([
      { name: "my-pdf-tool", size: 10, path: "p", source: "https://github.com/o/r" },
      { name: "c", size: 0, source: "https://github.com/o/r" },
    ]);
  });
});
