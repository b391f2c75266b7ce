import { describe, expect, it } from "vitest";
import { DIRECTIVE_ATTRIBUTE, serialiseNodes, type SerialNode } from "./serialise";

const text = (value: string): SerialNode => ({ nodeType: 3, nodeName: "#text", textContent: value, childNodes: [] });
const element = (name: string, children: SerialNode[] = [], attributes: Record<string, string> = {}): SerialNode => ({
  nodeType: 1,
  nodeName: name,
  textContent: null,
  childNodes: children,
  getAttribute: (key) => attributes[key] ?? null,
});
const chip = (directive: string, label: string) => element("SPAN", [text(label)], { [DIRECTIVE_ATTRIBUTE]: directive });
const comment: SerialNode = { nodeType: 8, nodeName: "#comment", textContent: "x", childNodes: [] };

describe("serialiseNodes", () => {
  it.each<[string, SerialNode[], string]>([
    ["text as it is", [text("a  b")], "a  b"],
    ["non-breaking spaces become spaces", [text("a\u00a0\u00a0b")], "a  b"],
    ["a line break", [text("a"), element("BR"), text("b")], "a\nb"],
    ["a chip as its directive, not its label", [text("看 "), chip(":file[src/a.ts]{path=/w/src/a.ts}", "a.ts"), text(" 吧")], "看 :file[src/a.ts]{path=/w/src/a.ts} 吧"],
    ["a block on a line of its own", [text("a"), element("DIV", [text("b")]), element("DIV", [text("c")])], "a\nb\nc"],
    ["an empty line made by a block with a break", [text("a"), element("DIV", [element("BR")]), element("DIV", [text("b")])], "a\n\nb"],
    ["a leading block adds no break", [element("DIV", [text("a")])], "a"],
    ["a chip inside a block", [text("a"), element("DIV", [chip(":sop[发版]{name=release}", "发版")])], "a\n:sop[发版]{name=release}"],
    ["comments are skipped", [text("a"), comment, text("b")], "ab"],
    ["typed directive-looking text stays as typed", [text(":skill[x]{name=y}")], ":skill[x]{name=y}"],
  ])("%s", (_, nodes, expected) => {
    expect(serialiseNodes(nodes)).toBe(expected);
  });
});
