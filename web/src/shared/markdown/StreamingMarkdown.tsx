import { lazy, Suspense, useState, type ComponentType } from "react";
import type { MarkdownBodyProps } from "./MarkdownBody";

let loadedBody: ComponentType<MarkdownBodyProps> | null = null;
const loadMarkdownBody = () =>
  import("./MarkdownBody").then((module) => {
    loadedBody = module.default;
    return module;
  });
const LazyMarkdownBody = lazy(loadMarkdownBody);

/** Loads the renderer ahead of the first answer, so that the answer's first frames do not wait for it. */
export function preloadMarkdown(): void {
  void loadMarkdownBody();
}

export interface StreamingMarkdownProps {
  text: string;
  streaming: boolean;
  /** The address an image's `src` is loaded from. */
  resolveUrl: (src: string) => string;
}

/** An answer's formatted text; the plain text stands in while the renderer loads. */
export function StreamingMarkdown({ text, streaming, resolveUrl }: StreamingMarkdownProps) {
  // A loaded renderer is used directly: the lazy one would show the stand-in for a moment
  // and reveal the formatted text only later, all of it at once.
  const [MarkdownBody] = useState(() => loadedBody ?? LazyMarkdownBody);
  return (
    <Suspense fallback={<div className="whitespace-pre-wrap">{text}</div>}>
      <MarkdownBody text={text} streaming={streaming} resolveUrl={resolveUrl} />
    </Suspense>
  );
}
