import { describe, expect, it } from "vitest";
import { DraftMap } from "./drafts";

const draft = (text: string, attachments: string[] = []) => ({ nodes: text === "" ? [] : [text], attachments });

/** Leaves one conversation for another, as the composer does. */
function switchThread(drafts: DraftMap<string, string>, from: string | null, to: string | null, content: ReturnType<typeof draft>) {
  drafts.store(from, content, content.nodes.length > 0);
  return drafts.take(to);
}

describe("DraftMap", () => {
  it("keeps a draft per conversation and hands it back once", () => {
    const drafts = new DraftMap<string, string>();
    expect(switchThread(drafts, "a", "b", draft("for a"))).toBeNull();
    expect(switchThread(drafts, "b", "a", draft("for b"))).toEqual(draft("for a"));
    expect(switchThread(drafts, "a", "b", draft(""))).toEqual(draft("for b"));
    expect(switchThread(drafts, "b", "a", draft(""))).toBeNull();
  });

  it("keeps a draft with attachments only", () => {
    const drafts = new DraftMap<string, string>();
    switchThread(drafts, "a", "b", draft("", ["x.pdf"]));
    expect(switchThread(drafts, "b", "a", draft(""))).toEqual(draft("", ["x.pdf"]));
  });

  it("drops the entry of a conversation left empty", () => {
    const drafts = new DraftMap<string, string>();
    drafts.store("a", draft("old"), true);
    drafts.store("a", draft(""), false);
    expect(drafts.take("a")).toBeNull();
  });

  it("the new conversation's draft sits under the empty id", () => {
    const drafts = new DraftMap<string, string>();
    switchThread(drafts, null, "a", draft("unsent"));
    expect(switchThread(drafts, "a", null, draft(""))).toEqual(draft("unsent"));
  });
});
