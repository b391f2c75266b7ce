// Markdown written by a coding agent (specs, reviews, final answers): tables and lists, links in
// a new window, code highlighted only in languages the highlighter knows. Raw HTML is never rendered.

import "highlight.js/styles/github.css";
import type { ComponentProps } from "react";
import ReactMarkdown from "react-markdown";
import rehypeHighlight from "rehype-highlight";
import remarkGfm from "remark-gfm";

const COMPONENTS = {
  a: ({ href, children }: ComponentProps<"a">) => (
    <a href={href} target="_blank" rel="noopener noreferrer" className="text-accent hover:underline">
      {children}
    </a>
  ),
  pre: ({ children }: ComponentProps<"pre">) => (
    <pre className="my-2 overflow-x-auto rounded-sm bg-bg-sunk p-2 font-mono text-[12px]">{children}</pre>
  ),
};

const REMARK = [remarkGfm];
const HIGHLIGHT = [rehypeHighlight];
const PLAIN: typeof HIGHLIGHT = [];

export interface AgentMarkdownProps {
  text: string;
  /** Off for very long texts, whose highlighting would hold the page up. */
  highlight?: boolean;
}

export function AgentMarkdown({ text, highlight = true }: AgentMarkdownProps) {
  return (
    <div className="korvel-markdown text-[13px] leading-relaxed">
      <ReactMarkdown remarkPlugins={REMARK} rehypePlugins={highlight ? HIGHLIGHT : PLAIN} skipHtml components={COMPONENTS}>
        {text}
      </ReactMarkdown>
    </div>
  );
}
