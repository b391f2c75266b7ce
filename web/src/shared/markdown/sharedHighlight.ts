// Code highlighting whose language set is registered once. The highlighter plugin
// registers every language it knows whenever a processor is made, and the answer
// renderer makes one processor per block of a streamed answer.

import rehypeHighlight, { type Options } from "rehype-highlight";
import { hasMoreLines, withoutFinalBreak } from "./codeChunks";
import { hastText } from "./hastText";

type Transformer = ReturnType<typeof rehypeHighlight>;
type Tree = Parameters<Transformer>[0];
interface Node {
  type: string;
  tagName?: string;
  children?: Node[];
}

export interface SharedHighlightOptions extends Options {
  /** Blocks of more lines than this are left plain (their renderer highlights what it shows). */
  plainAboveLines?: number;
}

/** The code elements of `pre` blocks with more than `limit` lines. */
function longCode(node: Node, limit: number, found: Node[] = []): Node[] {
  for (const child of node.children ?? []) {
    if (node.tagName === "pre" && child.tagName === "code" && hasMoreLines(withoutFinalBreak(hastText(child)), limit)) found.push(child);
    else longCode(child, limit, found);
  }
  return found;
}

/** A rehype plugin that highlights code as rehype-highlight with `options` does, sharing one highlighter. */
export function sharedHighlight(options: SharedHighlightOptions = {}): () => Transformer {
  const { plainAboveLines, ...highlightOptions } = options;
  const transformer = rehypeHighlight(highlightOptions);
  if (plainAboveLines === undefined) return () => transformer;
  // Long blocks are hidden from the highlighter while it runs: it would read them whole.
  const leavingLongPlain: Transformer = (tree, file) => {
    const aside = longCode(tree as Node, plainAboveLines).map((code) => [code, code.children] as const);
    for (const [code] of aside) code.children = [];
    try {
      transformer(tree as Tree, file);
    } finally {
      for (const [code, children] of aside) code.children = children;
    }
  };
  return () => leavingLongPlain;
}
