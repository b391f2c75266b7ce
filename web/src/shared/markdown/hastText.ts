interface HastLike {
  type: string;
  value?: string;
  children?: HastLike[];
}

/** The text inside a syntax-tree node. */
export function hastText(node: HastLike | undefined): string {
  if (!node) return "";
  if (node.type === "text") return node.value ?? "";
  return (node.children ?? []).map(hastText).join("");
}
