import type { IncomingMessage, ServerResponse } from "node:http";

export type Params = Record<string, string>;

export interface RouteContext {
  req: IncomingMessage;
  res: ServerResponse;
  url: URL;
  params: Params;
}

export type Handler = (ctx: RouteContext) => void | Promise<void>;

export type Lookup<H = Handler> =
  | { kind: "found"; pattern: string; handler: H; params: Params }
  | { kind: "method-not-allowed"; pattern: string; allow: string[] }
  | { kind: "not-found" };

interface Node<H> {
  fixed: Map<string, Node<H>>;
  param: { name: string; node: Node<H> } | null;
  /** A {*name} segment: the rest of the path, one segment or more. */
  rest: { name: string; node: Node<H> } | null;
  pattern: string | null;
  handlers: Map<string, H>;
}

const newNode = <H>(): Node<H> => ({ fixed: new Map(), param: null, rest: null, pattern: null, handlers: new Map() });

const PARAM = /^\{([A-Za-z_][A-Za-z0-9_]*)\}$/;
const REST = /^\{\*([A-Za-z_][A-Za-z0-9_]*)\}$/;

function splitPath(path: string): string[] {
  return path.split("/").slice(1);
}

function decodeSegments(pathname: string): string[] | null {
  try {
    return splitPath(pathname).map(decodeURIComponent);
  } catch {
    return null;
  }
}

/**
 * Routes by path segments. Patterns such as "/api/threads/{id}/status" hold fixed segments and
 * {name} segments, each matching one decoded path segment. Fixed segments win over {name}
 * segments at every position, whatever the order in which routes were added. A pattern may end
 * with a {*name} segment, which takes the rest of the path (its decoded segments joined by "/")
 * when nothing more specific matches.
 */
export class Router<H = Handler> {
  private readonly root = newNode<H>();

  add(method: string, pattern: string, handler: H): void {
    let node = this.root;
    const segments = splitPath(pattern);
    for (const [index, segment] of segments.entries()) {
      const rest = REST.exec(segment)?.[1];
      if (rest !== undefined) {
        if (index !== segments.length - 1) throw new Error(`route ${pattern}: {*${rest}} must be the last segment`);
        node.rest ??= { name: rest, node: newNode<H>() };
        node = node.rest.node;
        continue;
      }
      const param = PARAM.exec(segment)?.[1];
      if (param === undefined) {
        let next = node.fixed.get(segment);
        if (!next) node.fixed.set(segment, (next = newNode<H>()));
        node = next;
      } else {
        if (node.param && node.param.name !== param) {
          throw new Error(`route ${pattern}: {${param}} clashes with {${node.param.name}}`);
        }
        node.param ??= { name: param, node: newNode<H>() };
        node = node.param.node;
      }
    }
    if (node.handlers.has(method)) throw new Error(`route added twice: ${method} ${pattern}`);
    node.pattern = pattern;
    node.handlers.set(method, handler);
  }

  lookup(method: string, pathname: string): Lookup<H> {
    const segments = decodeSegments(pathname);
    const params: Params = {};
    const node = segments && this.match(this.root, segments, 0, params);
    if (!node?.pattern) return { kind: "not-found" };
    // A HEAD request is answered by the GET route; node's http leaves the body out.
    const handler = node.handlers.get(method) ?? (method === "HEAD" ? node.handlers.get("GET") : undefined);
    if (!handler) return { kind: "method-not-allowed", pattern: node.pattern, allow: [...node.handlers.keys()] };
    return { kind: "found", pattern: node.pattern, handler, params };
  }

  private match(node: Node<H>, segments: string[], index: number, params: Params): Node<H> | null {
    const segment = segments[index];
    if (segment === undefined) return node.pattern ? node : null;
    const fixed = node.fixed.get(segment);
    const viaFixed = fixed && this.match(fixed, segments, index + 1, params);
    if (viaFixed) return viaFixed;
    if (node.param && segment !== "") {
      const viaParam = this.match(node.param.node, segments, index + 1, params);
      if (viaParam) {
        params[node.param.name] = segment;
        return viaParam;
      }
    }
    return this.matchRest(node, segments.slice(index), params);
  }

  private matchRest(node: Node<H>, rest: string[], params: Params): Node<H> | null {
    if (!node.rest?.node.pattern || rest.every((segment) => segment === "")) return null;
    params[node.rest.name] = rest.join("/");
    return node.rest.node;
  }
}
