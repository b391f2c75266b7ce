import { Check, Copy } from "lucide-react";
import { lazy, Suspense, type ReactNode } from "react";
import { useCopied } from "../useCopied";

const MermaidDiagram = lazy(() => import("./MermaidDiagram"));

export interface CodeBlockProps {
  language: string | null;
  /** The code as written, without its final line break. */
  code: string;
  /** The highlighted code. */
  children: ReactNode;
  streaming: boolean;
}

function CodeFrame({ language, code, children }: Omit<CodeBlockProps, "streaming">) {
  const [copied, copy] = useCopied(1_600);
  return (
    <div className="group/code relative my-3 overflow-hidden rounded-md border border-border bg-bg-sunk">
      <div className="flex h-8 items-center justify-between border-b border-border-hairline px-3 text-[11px] text-ink-4">
        <span className="font-mono">{language ?? "text"}</span>
        <button
          type="button"
          className="inline-flex items-center gap-1 rounded-xs px-1.5 py-0.5 hover:bg-bg-hover hover:text-ink-2"
          aria-label={copied ? "已复制代码" : "复制代码"}
          title={copied ? "已复制代码" : "复制代码"}
          onClick={() => copy(code)}
        >
          {copied ? <Check size={12} /> : <Copy size={12} />}
          {copied ? "已复制代码" : "复制代码"}
        </button>
      </div>
      <pre className="overflow-x-auto bg-bg-elev p-3 font-mono text-[12.5px] leading-[1.6]">
        <code className={language ? `hljs language-${language}` : "hljs"}>{children}</code>
      </pre>
    </div>
  );
}

/** A fenced block: highlighted code with a copy button, or a diagram once the answer has finished. */
export function CodeBlock(props: CodeBlockProps) {
  const frame = <CodeFrame language={props.language} code={props.code}>{props.children}</CodeFrame>;
  if (props.language !== "mermaid" || props.streaming) return frame;
  return (
    <Suspense fallback={frame}>
      <MermaidDiagram source={props.code} fallback={frame} />
    </Suspense>
  );
}
