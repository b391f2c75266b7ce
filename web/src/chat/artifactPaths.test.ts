import { describe, expect, it } from "vitest";
import { artifactPaths } from "./artifactPaths";
import type { ChatMessage } from "./model/types";

const answer = (...turns: string[][]) =>
  ({ role: "assistant", turns: turns.map((fileCards) => ({ fileCards })) }) as unknown as ChatMessage;
const question = { role: "user", content: "q" } as unknown as ChatMessage;

describe("artifactPaths", () => {
  it("lists every card of every answer once, the newest first", () => {
    expect(artifactPaths([answer(["/a", "/b"]), question, answer(["/c"], ["/a", "/d"])])).toEqual(["/d", "/a", "/c", "/b"]);
    expect(artifactPaths([question])).toEqual([]);
  });
});
