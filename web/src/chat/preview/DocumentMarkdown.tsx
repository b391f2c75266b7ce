// A document's Markdown rendered for the preview: GFM, tables in a frame that scrolls
// sideways, links in a new window, markup in the text shown as text.

import type { ComponentProps } from "react";
import ReactMarkdown from "react-markdown";
import remarkGfm from "remark-gfm";
import { remarkHtmlAsText } from "./htmlAsText";

const COMPONENTS = {
  a: ({ href, children }: ComponentProps<"a">) => (
    <a href={href} target="_blank" rel="noopener noreferrer" className="text-accent hover:underline">
      {children}
    </a>
  ),
  table: ({ children }: ComponentProps<"table">) => (
    <div className="my-3 overflow-x-auto rounded-md border border-border" data-preview-table="">
      <table className="min-w-full border-collapse text-[12.5px]">{children}</table>
    </div>
  ),
  pre: ({ children }: ComponentProps<"pre">) => (
    <pre className="my-2 overflow-x-auto rounded-sm bg-bg-sunk p-2 font-mono text-[12px]">{children}</pre>
  ),
  img: () => null,
};

export default function DocumentMarkdown({ text }: { text: string }) {
  return (
    <div className="korvel-markdown animate-overlay-in text-[13.5px] leading-relaxed">
      <ReactMarkdown remarkPlugins={[remarkGfm, remarkHtmlAsText]} components={COMPONENTS}>
        {text}
      </ReactMarkdown>
    </div>
  );
}
