interface HastLike {
  type: string;
  value?: string;
  children?: HastLike[];
}

/** The text inside a syntax-tree node. */
export function hastText(node: HastLike | undefined): string {
  if (!node) return "";
  if (node.type === "text") return node.value ?? "";
  const children = node.children ?? [];
  // A code block's one text node is given as it is rather than copied.
  if (children.length === 1) return hastText(children[0]);
  return children.map(hastText).join("");
}
