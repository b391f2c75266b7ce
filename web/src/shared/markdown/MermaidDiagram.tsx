// Draws a diagram block of an answer. The diagram library is loaded on first use
// and renders in its strict mode: no links, no scripts, no raw HTML labels. It is drawn in the
// colours of the page's theme, and drawn again when the theme changes.

import { useEffect, useId, useRef, useState, type ReactNode } from "react";
import { usePageTheme } from "../../theme/usePageTheme";
import type { AppliedTheme } from "../../theme/themeMode";
import { diagramErrorLine } from "./diagramErrorLine";
import { diagramTheme } from "./diagramTheme";

export interface MermaidDiagramProps {
  source: string;
  fallback: ReactNode;
}

type Drawing = { state: "rendering" } | { state: "done"; svg: string } | { state: "failed"; line: number | null };

let renderQueue: Promise<unknown> = Promise.resolve();

/** The diagram library renders one diagram at a time. */
function serialised<T>(job: () => Promise<T>): Promise<T> {
  const next = renderQueue.then(job, job);
  renderQueue = next.catch(() => undefined);
  return next;
}

async function renderDiagram(id: string, source: string, container: HTMLElement, pageTheme: AppliedTheme): Promise<string> {
  const { default: mermaid } = await import("mermaid");
  const style = getComputedStyle(container);
  const colours = diagramTheme((token) => style.getPropertyValue(token), pageTheme === "dark");
  mermaid.initialize({
    startOnLoad: false,
    securityLevel: "strict",
    suppressErrorRendering: true,
    htmlLabels: false,
    fontFamily: style.fontFamily,
    theme: colours.theme,
    darkMode: colours.darkMode,
    themeVariables: { ...colours.themeVariables, fontFamily: style.fontFamily, fontSize: style.fontSize },
  });
  const { svg } = await mermaid.render(id, source);
  return svg;
}

export default function MermaidDiagram({ source, fallback }: MermaidDiagramProps) {
  const id = `mermaid-${useId().replace(/[^a-zA-Z0-9_-]/g, "")}`;
  const container = useRef<HTMLDivElement>(null);
  const [drawing, setDrawing] = useState<Drawing>({ state: "rendering" });
  const pageTheme = usePageTheme();

  useEffect(() => {
    let current = true;
    const element = container.current;
    if (!element) return;
    // A drawing in the old colours stays until the new one is done.
    setDrawing((shown) => (shown.state === "done" ? shown : { state: "rendering" }));
    serialised(() => renderDiagram(id, source, element, pageTheme)).then(
      (svg) => current && setDrawing({ state: "done", svg }),
      (error: unknown) => current && setDrawing({ state: "failed", line: diagramErrorLine(error) }),
    );
    return () => {
      current = false;
    };
  }, [id, source, pageTheme]);

  return (
    <div ref={container} className="my-3 max-w-full">
      {drawing.state === "rendering" && <p className="text-[12px] text-ink-4">正在渲染图表…</p>}
      {drawing.state === "done" && (
        <div
          role="img"
          aria-label="Mermaid 图表"
          className="overflow-x-auto [&_svg]:h-auto [&_svg]:max-w-full"
          // The library's strict mode sanitises its own output.
          dangerouslySetInnerHTML={{ __html: drawing.svg }}
        />
      )}
      {drawing.state === "failed" && (
        <>
          <p className="text-[12px] text-err" data-mermaid-failed="">
            图表渲染失败{drawing.line !== null ? `（第 ${drawing.line} 行）` : ""}，已显示原始代码
          </p>
          {fallback}
        </>
      )}
    </div>
  );
}
