// Answers often point images at the server's file route. Such an image left as
// plain text (a path with blanks does not parse as an image) becomes an image
// node, and every file-route address gets its path encoded exactly once.

interface MdNode {
  type: string;
  value?: string;
  url?: string;
  alt?: string;
  children?: MdNode[];
}

const FILE_ROUTE = /^(\/(?:api\/)?files\?path=)(.*)$/;
const FILE_IMAGE_IN_TEXT = /!\[([^\]]*)\]\((\/(?:api\/)?files\?path=[^)\n]+)\)/g;

function decodedOnce(value: string): string {
  try {
    return decodeURIComponent(value);
  } catch {
    return value;
  }
}

/** A file-route address with its path decoded (when it decodes) and encoded again; other addresses unchanged. */
export function normaliseFileAddress(address: string): string {
  const match = FILE_ROUTE.exec(address);
  if (!match) return address;
  return `${match[1]}${encodeURIComponent(decodedOnce(match[2] ?? ""))}`;
}

function splitText(value: string): MdNode[] {
  const nodes: MdNode[] = [];
  let last = 0;
  for (const match of value.matchAll(FILE_IMAGE_IN_TEXT)) {
    const start = match.index ?? 0;
    if (start > last) nodes.push({ type: "text", value: value.slice(last, start) });
    nodes.push({ type: "image", url: normaliseFileAddress(match[2] ?? ""), alt: match[1] ?? "" });
    last = start + match[0].length;
  }
  if (nodes.length === 0) return [{ type: "text", value }];
  if (last < value.length) nodes.push({ type: "text", value: value.slice(last) });
  return nodes;
}

function transform(node: MdNode): void {
  if (node.type === "image" && node.url) node.url = normaliseFileAddress(node.url);
  if (!node.children) return;
  node.children = node.children.flatMap((child) => {
    if (child.type === "text" && child.value?.includes("files?path=")) return splitText(child.value);
    transform(child);
    return [child];
  });
}

/** The remark plugin. */
export function remarkFileImages() {
  return (tree: MdNode) => transform(tree);
}
