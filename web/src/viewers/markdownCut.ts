// How much of a Markdown file the viewer renders: the start of a long file only.

export const MARKDOWN_MAX_CHARS = 120_000;
export const MARKDOWN_MAX_LINES = 2_000;
export const CODE_HIGHLIGHT_MAX_CHARS = 60_000;

export interface MarkdownCut {
  text: string;
  cut: boolean;
}

export function cutMarkdown(text: string): MarkdownCut {
  const chars = text.slice(0, MARKDOWN_MAX_CHARS);
  let end = -1;
  for (let line = 0; line < MARKDOWN_MAX_LINES; line++) {
    end = chars.indexOf("\n", end + 1);
    if (end === -1) return { text: chars, cut: chars.length < text.length };
  }
  return { text: chars.slice(0, end), cut: end + 1 < text.length };
}

/** Code blocks are highlighted only in a rendered text that holds a fence and is short enough. */
export const highlightsCode = (text: string): boolean => text.length <= CODE_HIGHLIGHT_MAX_CHARS && text.includes("```");
