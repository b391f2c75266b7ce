import { describe, expect, it } from "vitest";
import { NO_WORK_DIR_TITLE, workDirAria, workDirLabel, workDirTitle } from "./workDirLabel";

describe("working folder button", () => {
  it.each<[string, string, string, string]>([
    ["", "选择工作目录", NO_WORK_DIR_TITLE, "选择工作目录"],
    ["/home/k/projects/demo/", "demo", "/home/k/projects/demo/", "更换工作目录，当前为 /home/k/projects/demo/"],
    ["C:\\work\\app", "app", "C:\\work\\app", "更换工作目录，当前为 C:\\work\\app"],
    ["/", "/", "/", "更换工作目录，当前为 /"],
  ])("%j", (path, label, title, aria) => {
    expect([workDirLabel(path), workDirTitle(path), workDirAria(path)]).toEqual([label, title, aria]);
  });
});
