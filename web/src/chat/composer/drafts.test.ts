import { describe, expect, it } from "vitest";
import { DraftMap } from "./drafts";

const draft = (text: string, attachments: string[] = []) => ({ nodes: text === "" ? [] : [text], attachments });

describe("DraftMap", () => {
  it("keeps a draft per conversation and hands it back once", () => {
    const drafts = new DraftMap<string, string>();
    expect(drafts.switchThread("a", "b", draft("for a"), true)).toBeNull();
    expect(drafts.switchThread("b", "a", draft("for b"), true)).toEqual(draft("for a"));
    expect(drafts.switchThread("a", "b", draft(""), false)).toEqual(draft("for b"));
    expect(drafts.switchThread("b", "a", draft(""), false)).toBeNull();
  });

  it("keeps a draft with attachments only", () => {
    const drafts = new DraftMap<string, string>();
    drafts.switchThread("a", "b", draft("", ["x.pdf"]), false);
    expect(drafts.switchThread("b", "a", draft(""), false)).toEqual(draft("", ["x.pdf"]));
  });

  it("drops the entry of a conversation left empty", () => {
    const drafts = new DraftMap<string, string>();
    drafts.switchThread("a", "b", draft("old"), true);
    drafts.switchThread("b", "a", draft(""), false);
    drafts.switchThread("a", "b", draft(""), false);
    expect(drafts.switchThread("b", "a", draft(""), false)).toBeNull();
  });

  it("the new conversation's draft sits under the empty id", () => {
    const drafts = new DraftMap<string, string>();
    drafts.switchThread(null, "a", draft("unsent"), true);
    expect(drafts.switchThread("a", null, draft(""), false)).toEqual(draft("unsent"));
  });
});
