// A Markdown file as formatted text at reading width. Only the start of a long file is
// rendered; code blocks are highlighted once the highlighter has loaded in an idle moment.

import "highlight.js/styles/github.css";
import { useDeferredValue, useEffect, useMemo, useState, type ComponentProps } from "react";
import ReactMarkdown from "react-markdown";
import remarkGfm from "remark-gfm";
import { runWhenIdle } from "../stores/idle";
import { cutMarkdown, highlightsCode } from "./markdownCut";
import { useViewerText } from "./useViewerText";
import { LinesSkeleton, ViewerError } from "./ViewerStates";

export interface MarkdownViewerProps {
  path: string;
  revision: number;
}

type RehypePlugins = NonNullable<ComponentProps<typeof ReactMarkdown>["rehypePlugins"]>;

const REMARK_PLUGINS = [remarkGfm];
const NO_PLUGINS: RehypePlugins = [];

/** The code-block highlighting step, loaded in an idle moment once a text needs it. */
function useCodeHighlighting(wanted: boolean): RehypePlugins {
  const [plugins, setPlugins] = useState<RehypePlugins | null>(null);
  useEffect(() => {
    if (!wanted || plugins) return;
    let current = true;
    runWhenIdle(() => {
      void import("rehype-highlight").then(({ default: rehypeHighlight }) => current && setPlugins([[rehypeHighlight, { detect: false }]]));
    });
    return () => {
      current = false;
    };
  }, [wanted, plugins]);
  return wanted && plugins ? plugins : NO_PLUGINS;
}

function useShownNextFrame(ready: boolean): boolean {
  const [shown, setShown] = useState(false);
  useEffect(() => {
    if (!ready) return setShown(false);
    const frame = requestAnimationFrame(() => setShown(true));
    return () => cancelAnimationFrame(frame);
  }, [ready]);
  return shown;
}

export default function MarkdownViewer({ path, revision }: MarkdownViewerProps) {
  const { text, error } = useViewerText(path, revision);
  const deferred = useDeferredValue(text);
  const rendered = useMemo(() => (deferred === null ? null : cutMarkdown(deferred)), [deferred]);
  const rehypePlugins = useCodeHighlighting(rendered !== null && highlightsCode(rendered.text));
  const visible = useShownNextFrame(rendered !== null);

  if (error) return <ViewerError message={error} />;
  if (rendered === null) return <LinesSkeleton label="正在加载 Markdown" />;
  return (
    <div className="h-full overflow-auto" data-markdown-viewer="">
      {rendered.cut && (
        <p role="note" className="sticky top-0 z-10 border-b border-border-hairline bg-bg-elev px-4 py-2 text-[12.5px] text-ink-3">
          文件较大，为保证流畅仅渲染开头内容；源文件保持完整。
        </p>
      )}
      <article
        className={`korvel-markdown mx-auto max-w-[820px] px-6 py-5 text-[14px] leading-relaxed transition-opacity duration-200 ${visible ? "opacity-100" : "opacity-0"}`}
      >
        <ReactMarkdown remarkPlugins={REMARK_PLUGINS} rehypePlugins={rehypePlugins}>
          {rendered.text}
        </ReactMarkdown>
      </article>
    </div>
  );
}
