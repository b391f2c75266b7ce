import { createContext } from "react";

/**
 * True where an answer must be in the page whole (a message pictured for sharing): long
 * tables then lay out every row rather than the ones near the view.
 */
export const RenderWhole = createContext(false);
