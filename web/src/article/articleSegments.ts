// An article's text cut into Markdown stretches and image markers
// ("<wechat_image>" + a picture description + "</wechat_image>").

import { promptKey } from "../stores/promptKey";

export type ArticleSegment = { kind: "markdown"; text: string } | { kind: "image"; prompt: string };

const MARKER = /<wechat_image>([\s\S]*?)<\/wechat_image>/g;

/** The segments in order; a marker without its closing tag stays part of the Markdown. */
export function splitArticleSegments(text: string): ArticleSegment[] {
  const segments: ArticleSegment[] = [];
  const pushMarkdown = (stretch: string) => {
    if (stretch.trim() !== "") segments.push({ kind: "markdown", text: stretch });
  };
  let last = 0;
  for (const match of text.matchAll(MARKER)) {
    pushMarkdown(text.slice(last, match.index));
    segments.push({ kind: "image", prompt: (match[1] ?? "").trim() });
    last = match.index + match[0].length;
  }
  pushMarkdown(text.slice(last));
  return segments;
}

/** The card keys of every image marker of the text. */
export function imageKeysOf(text: string): string[] {
  return splitArticleSegments(text).flatMap((segment) => (segment.kind === "image" ? [promptKey(segment.prompt)] : []));
}
