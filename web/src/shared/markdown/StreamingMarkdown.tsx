import { lazy, Suspense } from "react";

const loadMarkdownBody = () => import("./MarkdownBody");
const MarkdownBody = lazy(loadMarkdownBody);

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
  return (
    <Suspense fallback={<div className="whitespace-pre-wrap">{text}</div>}>
      <MarkdownBody text={text} streaming={streaming} resolveUrl={resolveUrl} />
    </Suspense>
  );
}
