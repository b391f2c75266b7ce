import { createContext } from "react";

/**
 * Whether the answer is still being written. Code blocks read this rather than the block being
 * written, which moves on with every new block: each move would otherwise draw every code block
 * of the answer again.
 */
export const AnswerStreaming = createContext(false);
