// A remark step that turns raw HTML into plain text, so that markup inside a document's
// text is shown as it was written rather than dropped or interpreted.

interface MdNode {
  type: string;
  children?: MdNode[];
}

function walk(node: MdNode) {
  if (node.type === "html") node.type = "text";
  node.children?.forEach(walk);
}

export function remarkHtmlAsText() {
  return (tree: MdNode) => walk(tree);
}
