import { describe, expect, it } from "vitest";
import { paramRows } from "./paramRows";

const rows = (name: string, args: Record<string, unknown>, hideLength = false) =>
  paramRows(name, args, hideLength).map(({ label, value }) => [label, value]);

describe("paramRows", () => {
  it.each<[string, Record<string, unknown>, string[][]]>([
    ["file_read", { path: "/a", offset: 0, limit: 50 }, [["路径", "/a"], ["limit", "50"]]],
    ["file_read", { path: "/a", offset: 10 }, [["路径", "/a"], ["offset", "10"]]],
    ["file_write", { path: "/a", content: "hello" }, [["路径", "/a"], ["模式", "write"], ["长度", "5 字符"]]],
    ["file_write", { path: "/a", mode: "append", _byteHint: "2 KB" }, [["路径", "/a"], ["模式", "append"], ["长度", "2 KB"]]],
    [
      "file_edit",
      { path: "/a", replace_all: true, old_string: "x".repeat(130), new_string: "y" },
      [["路径", "/a"], ["全部替换", "true"], ["查找", `${"x".repeat(120)}…`], ["替换为", "y"]],
    ],
    ["list_dir", { dir: "src", depth: 1 }, [["目录", "src"], ["深度", "1"]]],
    ["list_dir", {}, [["目录", "."]]],
    ["code_run", { code: "ls", lang: "bash", timeout: 30 }, [["语言", "bash"], ["超时", "30"]]],
    ["browser_action", { type: "fill", value: "abc", steps: [1, 2] }, [["动作", "fill"], ["文本", "abc"], ["步骤", "2 项"]]],
    ["mcp_call", { server_id: "gh", name: "list", args: { a: 1 } }, [["服务", "gh"], ["工具", "list"], ["参数", '{\n  "a": 1\n}']]],
    ["memory_update", { text: "z".repeat(310) }, [["内容", `${"z".repeat(300)}…`]]],
    ["tool_describe", { names: ["a", "b"] }, [["工具", "a, b"]]],
    ["sop_save", { name: "发版", content: "abc" }, [["文件名", "发版"], ["长度", "3 字符"]]],
    ["refresh_env", { anything: 1 }, []],
    ["custom", { a: "", b: 1, c: { d: 2 }, e: "x", f: "y", g: "z" }, [["b", "1"], ["c", '{"d":2}'], ["e", "x"], ["f", "y"]]],
  ])("%s %j", (name, args, expected) => {
    expect(rows(name, args)).toEqual(expected);
  });

  it("cuts long texts of other tools to 200 characters", () => {
    expect(rows("custom", { long: "q".repeat(401), short: "q".repeat(400) })).toEqual([
      ["long", `${"q".repeat(200)}…`],
      ["short", "q".repeat(400)],
    ]);
  });

  it("lists at most 8 todos with their status, then the total", () => {
    const todos = Array.from({ length: 10 }, (_, i) => (i === 1 ? { title: "二" } : { content: `第${i + 1}`, status: "pending" }));
    const [[label, value] = []] = rows("todo_write", { todos });
    expect(label).toBe("事项");
    expect(value?.split("\n")).toEqual([
      "1. [pending] 第1",
      "2. 二",
      ...[3, 4, 5, 6, 7, 8].map((n) => `${n}. [pending] 第${n}`),
      "…共 10 项",
    ]);
  });

  it("leaves the length row out when the content preview is hidden", () => {
    expect(rows("file_write", { path: "/a", content: "x" }, true)).toEqual([["路径", "/a"], ["模式", "write"]]);
  });

  it("shows objects as monospace", () => {
    expect(paramRows("propose_goal", { criteria: [{ text: "a" }] })[0]?.mono).toBe(true);
  });
});
