// Markdown source shown as it is (an answer's parts far from the view, or not split yet, and the
// answer while its renderer loads). A long text is cut into chunks of lines, each laid out only
// once it comes into view: as one node, the engine would lay out all of it at once.

import { useMemo, type CSSProperties } from "react";
import "./markdownBlocks.css";
import { chunkText } from "./codeChunks";

const lineCount = (text: string) => text.split("\n").length;

function TextChunk({ text }: { text: string }) {
  const style = useMemo(() => ({ "--chunk-lines": lineCount(text) }) as CSSProperties, [text]);
  return (
    <span className="korvel-text-chunk" style={style}>
      {text}
    </span>
  );
}

/** The text as it is, inside an element that keeps its white space; in chunks when it is long. */
export function PlainText({ text }: { text: string }) {
  const chunks = useMemo(() => chunkText(text), [text]);
  if (chunks.length <= 1) return text;
  return chunks.map((chunk, index) => <TextChunk key={index} text={chunk} />);
}
