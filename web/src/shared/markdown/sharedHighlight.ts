// Code highlighting whose language set is registered once. The highlighter plugin
// registers every language it knows whenever a processor is made, and the answer
// renderer makes one processor per block of a streamed answer.

import rehypeHighlight, { type Options } from "rehype-highlight";

/** A rehype plugin that highlights code as rehype-highlight with `options` does, sharing one highlighter. */
export function sharedHighlight(options?: Options): () => ReturnType<typeof rehypeHighlight> {
  const transformer = rehypeHighlight(options);
  return function rehypeSharedHighlight() {
    return transformer;
  };
}
