import { memo, useLayoutEffect, useMemo, useRef, type CSSProperties } from "react";
import { useNearViewport } from "../useNearViewport";
import { chunkLines } from "./codeChunks";
import { highlightHtml } from "./highlightCode";

interface ChunkProps {
  text: string;
  language: string | null;
}

const lineCount = (text: string) => text.split("\n").length;

/** Lines of a long block: highlighted near the shown part of the page, plain text elsewhere. */
const CodeChunk = memo(function CodeChunk({ text, language }: ChunkProps) {
  const ref = useRef<HTMLSpanElement>(null);
  const near = useNearViewport(ref);
  // The chunk's content is written into the page rather than rendered: React keeps the props of a
  // tree it has replaced, so a rendered chunk would hold its highlighted markup after it went back
  // to plain text, and a block scrolled through would end up holding every chunk's markup. Plain
  // chunks are the text itself: a copy of a long block's text per chunk would double what it holds.
  useLayoutEffect(() => {
    const chunk = ref.current;
    if (!chunk) return;
    if (near) chunk.innerHTML = highlightHtml(text, language);
    else chunk.textContent = text;
  }, [near, text, language]);
  const style = useMemo(() => ({ "--chunk-lines": lineCount(text) }) as CSSProperties, [text]);
  return <span ref={ref} className="korvel-code-chunk" data-code-chunk={near ? "shown" : "plain"} style={style} />;
});

export interface LongCodeProps {
  /** The code without its final line break. */
  code: string;
  language: string | null;
}

/**
 * The lines of a long code block in chunks. Each chunk is highlighted while it is near the
 * shown part of the page, and its layout is skipped while it is out of view; every line's
 * text stays in the page, so that finding and selecting reach the whole block.
 */
export function LongCode({ code, language }: LongCodeProps) {
  const chunks = useMemo(() => chunkLines(code), [code]);
  return chunks.map((text, index) => <CodeChunk key={index} text={text} language={language} />);
}
