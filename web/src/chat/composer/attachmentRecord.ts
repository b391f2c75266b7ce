// The attachments a message carries: documents as Markdown text, images as data URLs.

export interface DocumentAttachment {
  kind: "document";
  /** The file's type, or "application/octet-stream". */
  mime: string;
  markdown: string;
  name: string;
  /** Bytes of the file as chosen. */
  source_size: number;
  extraction: "pagemill" | "text";
}

export interface ImageAttachment {
  kind: "image";
  mime: string;
  data_url: string;
  name: string;
}

export type Attachment = DocumentAttachment | ImageAttachment;

/** A file still being turned into an attachment. */
export interface PendingAttachment {
  id: string;
  name: string;
  operation: "parse" | "read";
}

export const MAX_DOCUMENTS = 5;

export const documentNames = (attachments: readonly Attachment[]) =>
  attachments.filter((attachment) => attachment.kind === "document").map((attachment) => attachment.name);

/** The character count of a document, as its chip shows it. */
export const charCountLabel = (markdown: string) => `${markdown.length.toLocaleString("zh-CN")} 字符`;
