import { lazy, Suspense, useState, type ComponentType } from "react";
import { flushSync } from "react-dom";
import { createRoot } from "react-dom/client";
import type { MarkdownBodyProps } from "./MarkdownBody";
import { PlainText } from "./PlainText";

let loadedBody: ComponentType<MarkdownBodyProps> | null = null;
const loadMarkdownBody = () =>
  import("./MarkdownBody").then((module) => {
    loadedBody = module.default;
    return module;
  });
const LazyMarkdownBody = lazy(loadMarkdownBody);

const WARM_UP_TEXT = "**甲** `乙` $x$ [丙](https://example.com)\n\n- 丁\n\n| a |\n| - |\n| 1 |\n\n```js\nlet a = 1;\n```\n\n<b>戊</b>";
let preloaded = false;

const whenIdle = (run: () => void) => (typeof requestIdleCallback === "function" ? requestIdleCallback(run) : setTimeout(run));

/** Renders a short streamed answer once, off the page, so that the renderer's code is compiled. */
function warmUp(Body: ComponentType<MarkdownBodyProps>): void {
  const root = createRoot(document.createElement("div"));
  flushSync(() => root.render(<Body text={WARM_UP_TEXT} streaming resolveUrl={(src) => src} />));
  root.unmount();
}

/** Loads the renderer ahead of the first answer and warms it up once the page is idle: the answer's first frames then neither wait for its code nor compile it. */
export function preloadMarkdown(): void {
  if (preloaded) return;
  preloaded = true;
  void loadMarkdownBody().then(({ default: Body }) => whenIdle(() => warmUp(Body)));
}

export interface StreamingMarkdownProps {
  text: string;
  streaming: boolean;
  /** The address an image's `src` is loaded from. */
  resolveUrl: (src: string) => string;
}

/** An answer's formatted text; the plain text stands in while the renderer loads, in chunks when it is long. */
export function StreamingMarkdown({ text, streaming, resolveUrl }: StreamingMarkdownProps) {
  // A loaded renderer is used directly: the lazy one would show the stand-in for a moment
  // and reveal the formatted text only later, all of it at once.
  const [MarkdownBody] = useState(() => loadedBody ?? LazyMarkdownBody);
  return (
    <Suspense
      fallback={
        <div className="whitespace-pre-wrap">
          <PlainText text={text} />
        </div>
      }
    >
      <MarkdownBody text={text} streaming={streaming} resolveUrl={resolveUrl} />
    </Suspense>
  );
}
