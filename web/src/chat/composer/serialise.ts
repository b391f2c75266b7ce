// The message text of the editor's content: text as it is, line breaks as "\n",
// chips as their directives, other elements on a line of their own.

export const DIRECTIVE_ATTRIBUTE = "data-directive";

const ELEMENT_NODE = 1;
const TEXT_NODE = 3;

/** The part of a DOM node that serialising reads. */
export interface SerialNode {
  nodeType: number;
  nodeName: string;
  textContent: string | null;
  childNodes: ArrayLike<SerialNode>;
  getAttribute?(name: string): string | null;
}

function append(text: string, node: SerialNode): string {
  if (node.nodeType === TEXT_NODE) return text + (node.textContent ?? "").replace(/\u00a0/g, " ");
  if (node.nodeType !== ELEMENT_NODE) return text;
  if (node.nodeName === "BR") return `${text}\n`;
  const directive = node.getAttribute?.(DIRECTIVE_ATTRIBUTE);
  if (directive != null) return text + directive;
  const start = text === "" || text.endsWith("\n") ? text : `${text}\n`;
  return Array.from(node.childNodes).reduce(append, start);
}

/** The serialised text of a list of nodes, the editor's children. */
export function serialiseNodes(nodes: ArrayLike<SerialNode>): string {
  return Array.from(nodes).reduce(append, "");
}
