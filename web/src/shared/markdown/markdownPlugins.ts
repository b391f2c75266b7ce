// The parsing plugins of formatted answers: GFM, TeX formulas, file-route images; raw HTML
// sanitised, code highlighted. The HTML parser's pass, which rebuilds the whole tree, runs only
// on an answer that holds HTML.

import type { ComponentProps } from "react";
import rehypeKatex from "rehype-katex";
import remarkGfm from "remark-gfm";
import remarkMath from "remark-math";
import { defaultRehypePlugins, type Streamdown } from "streamdown";
import { LONG_CODE_LINES } from "./codeChunks";
import { remarkFileImages } from "./fileImages";
import { sharedHighlight } from "./sharedHighlight";

type StreamdownProps = ComponentProps<typeof Streamdown>;

interface TreeNode {
  type: string;
  children?: TreeNode[];
}
type Transform = (tree: TreeNode, file: unknown) => TreeNode | undefined;
type Attacher = (this: unknown, ...options: unknown[]) => Transform | undefined;

const holdsHtml = (node: TreeNode): boolean => node.type === "raw" || (node.children?.some(holdsHtml) ?? false);

const readHtml = defaultRehypePlugins.raw as unknown as Attacher;

/** Reads the HTML in the tree as elements; a tree without HTML is left as it is. */
export function rehypeHtmlWhereHeld(this: unknown, ...options: unknown[]): Transform {
  const transform = readHtml.apply(this, options);
  return (tree, file) => (holdsHtml(tree) ? transform?.(tree, file) : tree);
}

export const REMARK_PLUGINS: NonNullable<StreamdownProps["remarkPlugins"]> = [remarkGfm, remarkMath, remarkFileImages];
export const REHYPE_PLUGINS = [
  rehypeHtmlWhereHeld,
  defaultRehypePlugins.sanitize,
  rehypeKatex,
  sharedHighlight({ detect: false, plainAboveLines: LONG_CODE_LINES }),
] as NonNullable<StreamdownProps["rehypePlugins"]>;
