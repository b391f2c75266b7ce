import { describe, expect, it } from "vitest";
import { documentAttachmentsOf } from "./messageDocuments";

describe("message documents", () => {
  it("keeps the document attachments in order and fills what the history left out", () => {
    expect(
      documentAttachmentsOf([
        { kind: "image", name: "a.png", data_url: "data:" },
        { kind: "document", name: "一.docx", markdown: "# 一", mime: "x", source_size: 9, extraction: "pagemill" },
        { kind: "document", name: "broken.pdf" },
        null,
        { kind: "document", markdown: "二", extraction: "text" },
      ]),
    ).toEqual([
      { kind: "document", name: "一.docx", markdown: "# 一", mime: "x", source_size: 9, extraction: "pagemill" },
      { kind: "document", name: "", markdown: "二", mime: "application/octet-stream", source_size: 0, extraction: "text" },
    ]);
    expect(documentAttachmentsOf(undefined)).toEqual([]);
  });
});
