// The parsing plugins of formatted answers: GFM, TeX formulas, file-route images; raw HTML
// sanitised, code highlighted. The passes that walk or rebuild the whole tree for one kind of
// node (HTML, formulas, code) run only on a tree that holds such a node: a long table holds none.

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
  tagName?: string;
  properties?: { className?: unknown };
  children?: TreeNode[];
}
type Transform = (tree: TreeNode, file: unknown) => TreeNode | undefined;
type Attacher = (this: unknown, ...options: unknown[]) => Transform | undefined;

const holds = (node: TreeNode, wanted: (node: TreeNode) => boolean): boolean =>
  wanted(node) || (node.children?.some((child) => holds(child, wanted)) ?? false);

/** The plugin, its pass skipped on a tree that holds no node `wanted` picks. */
function onlyWhere(plugin: Attacher, wanted: (node: TreeNode) => boolean): Attacher {
  return function (this: unknown, ...options: unknown[]) {
    const transform = plugin.apply(this, options);
    return (tree, file) => (holds(tree, wanted) ? transform?.(tree, file) : tree);
  };
}

const MATH_CLASSES = ["language-math", "math-display", "math-inline"];
const isMath = (node: TreeNode) => {
  const classes = node.properties?.className;
  return Array.isArray(classes) && classes.some((name) => MATH_CLASSES.includes(String(name)));
};

/** Reads the HTML in the tree as elements; a tree without HTML is left as it is. */
export const rehypeHtmlWhereHeld = onlyWhere(defaultRehypePlugins.raw as unknown as Attacher, (node) => node.type === "raw");

export const REMARK_PLUGINS: NonNullable<StreamdownProps["remarkPlugins"]> = [remarkGfm, remarkMath, remarkFileImages];
export const REHYPE_PLUGINS = [
  rehypeHtmlWhereHeld,
  defaultRehypePlugins.sanitize,
  onlyWhere(rehypeKatex as unknown as Attacher, isMath),
  onlyWhere(sharedHighlight({ detect: false, plainAboveLines: LONG_CODE_LINES }) as unknown as Attacher, (node) => node.tagName === "pre"),
] as NonNullable<StreamdownProps["rehypePlugins"]>;
