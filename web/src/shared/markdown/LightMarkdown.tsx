// Formatted text of tool outputs and of what the model wrote before a step:
// GFM, links in a new window, code blocks that scroll sideways. Raw HTML is not
// rendered at all.

import type { ComponentProps } from "react";
import ReactMarkdown from "react-markdown";
import remarkGfm from "remark-gfm";
import { cn } from "../cn";
import { sharedHighlight } from "./sharedHighlight";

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

const HIGHLIGHT = [sharedHighlight()];
const PLAIN: typeof HIGHLIGHT = [];

export interface LightMarkdownProps {
  text: string;
  fadeIn?: boolean;
  /** Highlights code in the languages the highlighter knows (the caller brings its style sheet). */
  highlight?: boolean;
}

export default function LightMarkdown({ text, fadeIn = false, highlight = false }: LightMarkdownProps) {
  return (
    <div className={cn("korvel-markdown text-[13px] leading-relaxed", fadeIn && "animate-overlay-in")}>
      <ReactMarkdown remarkPlugins={[remarkGfm]} rehypePlugins={highlight ? HIGHLIGHT : PLAIN} skipHtml components={COMPONENTS}>
        {text}
      </ReactMarkdown>
    </div>
  );
}
