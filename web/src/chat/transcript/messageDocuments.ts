// The document attachments of a sent message, as the history returns them, matched to the
// message's document directives by position.

import type { DocumentAttachment } from "../composer/attachmentRecord";

const isRecord = (value: unknown): value is Record<string, unknown> => typeof value === "object" && value !== null;

/** The message's document attachments in order; entries without text are left out. */
export function documentAttachmentsOf(attachments: unknown): DocumentAttachment[] {
  if (!Array.isArray(attachments)) return [];
  return attachments.filter(isRecord).flatMap((entry): DocumentAttachment[] => {
    if (entry.kind !== "document" || typeof entry.markdown !== "string") return [];
    return [
      {
        kind: "document",
        mime: typeof entry.mime === "string" ? entry.mime : "application/octet-stream",
        markdown: entry.markdown,
        name: typeof entry.name === "string" ? entry.name : "",
        source_size: typeof entry.source_size === "number" ? entry.source_size : 0,
        extraction: entry.extraction === "text" ? "text" : "pagemill",
      },
    ];
  });
}
