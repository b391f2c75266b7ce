import { describe, expect, it } from "vitest";
import {
  groupsInOrder,
  isPrintableKey,
  matchingOptions,
  noMatchText,
  openingGroupFilter,
  optionTooltip,
  rowsWithHeadings,
  type SelectOption,
} from "./selectModel";

const options: SelectOption[] = [
  { value: "gpt-4o", label: "GPT-4o", group: "OpenAI" },
  { value: "o3", label: "o3", group: "OpenAI" },
  { value: "deepseek-chat", label: "DeepSeek Chat", group: "DeepSeek" },
  { value: "local", label: "本地模型" },
  { value: "gpt-oss", label: "GPT OSS", group: "OpenAI" },
];
const values = (list: SelectOption[]) => list.map((o) => o.value);

describe("optionTooltip", () => {
  it.each([
    [options[0], "OpenAI · GPT-4o"],
    [options[3], "本地模型"],
    [undefined, "请选择"],
  ])("%j shows %j", (option, tooltip) => {
    expect(optionTooltip(option, "请选择")).toBe(tooltip);
  });
});

describe("groups", () => {
  it("lists distinct groups in order of first appearance", () => {
    expect(groupsInOrder(options)).toEqual(["OpenAI", "DeepSeek"]);
  });

  it.each([
    [options[2], false, "DeepSeek"],
    [options[2], true, null],
    [options[3], false, null],
    [undefined, false, null],
  ])("opening with %j (across groups %j) filters on %j", (chosen, across, filter) => {
    expect(openingGroupFilter(chosen, across)).toBe(filter);
  });
});

describe("matchingOptions", () => {
  it.each([
    [null, "", ["gpt-4o", "o3", "deepseek-chat", "local", "gpt-oss"]],
    [null, "  GPT ", ["gpt-4o", "gpt-oss"]],
    [null, "openai", ["gpt-4o", "o3", "gpt-oss"]],
    [null, "本地", ["local"]],
    ["DeepSeek", "", ["deepseek-chat"]],
    ["DeepSeek", "gpt", []],
  ])("group %j, search %j", (group, search, expected) => {
    expect(values(matchingOptions(options, group, search))).toEqual(expected);
  });
});

describe("rowsWithHeadings", () => {
  it("puts a heading before each change of group", () => {
    const rows = rowsWithHeadings(options, true).map((row) => (row.kind === "heading" ? `# ${row.group}` : row.option.value));
    expect(rows).toEqual(["# OpenAI", "gpt-4o", "o3", "# DeepSeek", "deepseek-chat", "local", "# OpenAI", "gpt-oss"]);
  });

  it("has no headings under a group filter", () => {
    expect(rowsWithHeadings(options, false).every((row) => row.kind === "option")).toBe(true);
  });
});

describe("texts and keys", () => {
  it("names the filtered group when nothing matches", () => {
    expect(noMatchText("乙组")).toBe("「乙组」中无匹配，可换类型或搜全部");
    expect(noMatchText(null)).toBe("无匹配项");
  });

  it.each([
    [{ key: "a" }, true],
    [{ key: "中" }, true],
    [{ key: " " }, true],
    [{ key: "😀" }, true],
    [{ key: "Enter" }, false],
    [{ key: "a", ctrlKey: true }, false],
    [{ key: "a", metaKey: true }, false],
    [{ key: "a", altKey: true }, false],
  ])("%j is printable: %j", (event, printable) => {
    expect(isPrintableKey({ metaKey: false, ctrlKey: false, altKey: false, ...event })).toBe(printable);
  });
});
