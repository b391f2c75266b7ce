// What the document preview shows of a long Markdown text: the whole text is copied and sent,
// but the preview keeps to its start and to a limited number of table lines.

const EXPENSIVE_CHARACTERS = 120_000;
const EXPENSIVE_TABLE_LINES = 80;
const SOURCE_CHARACTERS = 60_000;
const SOURCE_LINES = 800;
export const PREVIEW_TABLE_LINES = 80;

export interface MarkdownPreview {
  /** Too large to render at once: the dialog opens on the Markdown source. */
  expensive: boolean;
  /** The start of the text that the source view shows. */
  source: string;
  sourceTruncated: boolean;
  /** The source without the table lines after the 80th. */
  previewContent: string;
  tableLimited: boolean;
  truncated: boolean;
}

/** A table line: optional "|", text, "|", text, optional "|". */
const TABLE_LINE = /^\s*\|?[^|]*\|.*$/;

export function markdownPreviewContent(markdown: string): MarkdownPreview {
  const lines = markdown.split("\n");
  const expensive = markdown.length > EXPENSIVE_CHARACTERS || lines.filter((line) => line.includes("|")).length > EXPENSIVE_TABLE_LINES;
  const cut = markdown.length > SOURCE_CHARACTERS ? markdown.slice(0, SOURCE_CHARACTERS) : markdown;
  const cutLines = cut.split("\n");
  const sourceLines = cutLines.slice(0, SOURCE_LINES);
  const sourceTruncated = cut.length < markdown.length || cutLines.length > SOURCE_LINES;
  let tableLines = 0;
  const kept = sourceLines.filter((line) => !(TABLE_LINE.test(line) && ++tableLines > PREVIEW_TABLE_LINES));
  const tableLimited = kept.length < sourceLines.length;
  return {
    expensive,
    source: sourceLines.join("\n"),
    sourceTruncated,
    previewContent: kept.join("\n"),
    tableLimited,
    truncated: sourceTruncated || tableLimited,
  };
}
