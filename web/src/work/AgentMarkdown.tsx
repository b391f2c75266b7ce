// Markdown written by a coding agent (specs, reviews, final answers): tables and lists, code
// highlighted in the languages the highlighter knows. Raw HTML is never rendered.

import "highlight.js/styles/github.css";
import LightMarkdown from "../shared/markdown/LightMarkdown";

export interface AgentMarkdownProps {
  text: string;
  /** Off for very long texts, whose highlighting would hold the page up. */
  highlight?: boolean;
}

export function AgentMarkdown({ text, highlight = true }: AgentMarkdownProps) {
  return <LightMarkdown text={text} highlight={highlight} />;
}
