import { describe, expect, it } from "vitest";
import { ADMIN_PAGE_KEYS, addressOf, parseAddress, type AddressState } from "./pageAddress";

describe("parseAddress", () => {
  it.each([
    ["/", { view: "chat", threadId: null }],
    ["/c/t-1", { view: "chat", threadId: "t-1" }],
    ["/c/t-1/", { view: "chat", threadId: "t-1" }],
    ["/c/a/b", { view: "chat", threadId: null }],
    ["/c", { view: "chat", threadId: null }],
    ["/c/%E4%B8%AD%2F1", { view: "chat", threadId: "中/1" }],
    ["/c/100%", { view: "chat", threadId: "100%" }],
    ["/manage/llm", { view: "admin", page: "llm" }],
    ["/manage/nope", { view: "unknown-admin" }],
    ["/manage", { view: "chat", threadId: null }],
    ["/manage/mcp/x", { view: "chat", threadId: null }],
    ["/wechat", { view: "wechat", threadId: null }],
    ["/wechat/w1", { view: "wechat", threadId: "w1" }],
    ["/wechat/w1/x", { view: "chat", threadId: null }],
    ["/work", { view: "work", projectId: null, requirementId: null }],
    ["/work/p1", { view: "work", projectId: "p1", requirementId: null }],
    ["/work/p1/r1", { view: "work", projectId: "p1", requirementId: "r1" }],
    ["/work/p1/r1/x", { view: "chat", threadId: null }],
    ["/elsewhere", { view: "chat", threadId: null }],
  ])("%s", (path, expected) => {
    expect(parseAddress(path)).toEqual(expected);
  });

  it("accepts every administration page key", () => {
    for (const page of ADMIN_PAGE_KEYS) expect(parseAddress(`/manage/${page}`)).toEqual({ view: "admin", page });
  });
});

describe("addressOf", () => {
  const base: AddressState = {
    view: "chat",
    adminMenu: "sop",
    currentThreadId: null,
    selectedProjectId: "",
    selectedRequirementId: "",
  };
  it.each<[Partial<AddressState>, string]>([
    [{}, "/"],
    [{ currentThreadId: "t1" }, "/c/t1"],
    [{ view: "admin", adminMenu: "runtime", currentThreadId: "t1" }, "/manage/runtime"],
    [{ view: "wechat" }, "/wechat"],
    [{ view: "wechat", currentThreadId: "w1" }, "/wechat/w1"],
    [{ view: "work" }, "/work"],
    [{ view: "work", selectedProjectId: "p1" }, "/work/p1"],
    [{ view: "work", selectedProjectId: "p1", selectedRequirementId: "r1" }, "/work/p1/r1"],
    [{ view: "work", selectedRequirementId: "r1" }, "/work"],
    [{ currentThreadId: "中/1?#" }, "/c/%E4%B8%AD%2F1%3F%23"],
  ])("%j → %s", (state, path) => {
    expect(addressOf({ ...base, ...state })).toBe(path);
  });

  it("reads back what it writes", () => {
    for (const id of ["t-1", "a b", "中/1?#", "100%", "x%2Fy"]) {
      expect(parseAddress(addressOf({ ...base, currentThreadId: id }))).toEqual({ view: "chat", threadId: id });
    }
  });
});
