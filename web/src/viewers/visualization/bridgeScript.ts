// The script a streamed visualization document runs to talk to the page: its content size,
// whether the pointer is inside, and snapshots of itself as a PNG. It runs inside the frame,
// so it is written as one self-contained function and injected as its source text.

import {
  CAPTURE_ERROR_MESSAGE,
  CAPTURE_MESSAGE,
  CAPTURE_RESULT_MESSAGE,
  POINTER_MESSAGE,
  SIZE_MESSAGE,
  VIS_FRAME_WIDTH,
} from "./visualizationMessages";

function visualizationBridge(minWidth: number, types: Record<"size" | "pointer" | "capture" | "result" | "error", string>): void {
  const post = (message: Record<string, unknown>) => window.parent.postMessage(message, "*");
  const wait = (ms: number) => new Promise<void>((done) => setTimeout(done, ms));
  const bounded = (work: Promise<unknown>, ms: number) => Promise.race([work.catch(() => undefined), wait(ms)]);
  const nextFrame = () => new Promise<void>((done) => requestAnimationFrame(() => done()));
  const rootElement = (): Element => document.body?.firstElementChild ?? document.body ?? document.documentElement;

  let last = { width: 0, height: 0 };
  const measure = () => {
    const root = rootElement();
    const body = document.body ?? root;
    const box = root.getBoundingClientRect();
    const width = Math.max(1, Math.ceil(Math.max(root.scrollWidth, body.scrollWidth, box.width, minWidth)));
    const height = Math.max(1, Math.ceil(Math.max(root.scrollHeight, body.scrollHeight, box.height)));
    if (Math.abs(width - last.width) < 1 && Math.abs(height - last.height) < 1) return;
    last = { width, height };
    post({ type: types.size, width, height });
  };
  window.addEventListener("load", measure);
  window.addEventListener("resize", measure);
  if (typeof ResizeObserver === "function") new ResizeObserver(measure).observe(rootElement());
  requestAnimationFrame(measure);
  setTimeout(measure, 80);

  const pointer = (inside: boolean) => post({ type: types.pointer, inside });
  document.addEventListener("pointermove", () => pointer(true));
  document.documentElement.addEventListener("pointerleave", () => pointer(false));
  window.addEventListener("blur", () => pointer(false));

  const inlineStyles = (original: Element, copy: Element) => {
    const originals = [original, ...original.querySelectorAll("*")];
    const copies = [copy, ...copy.querySelectorAll("*")];
    originals.forEach((element, index) => {
      const target = copies[index];
      if (!target) return;
      const style = getComputedStyle(element);
      let text = "";
      for (let i = 0; i < style.length; i++) {
        const name = style[i] as string;
        text += `${name}:${style.getPropertyValue(name)};`;
      }
      target.setAttribute("style", `${text}animation:none;transition:none;caret-color:transparent;`);
      if (element instanceof HTMLInputElement) target.setAttribute("value", element.value);
      if (element instanceof HTMLTextAreaElement) target.textContent = element.value;
    });
  };

  const snapshot = async (): Promise<string> => {
    await wait(240);
    await bounded(document.fonts ? document.fonts.ready : Promise.resolve(), 1200);
    await bounded(Promise.all([...document.images].map((image) => image.decode().catch(() => undefined))), 1200);
    await nextFrame();
    await nextFrame();
    const root = document.documentElement;
    const width = Math.max(root.scrollWidth, document.body?.scrollWidth ?? 0, window.innerWidth);
    const height = Math.max(root.scrollHeight, document.body?.scrollHeight ?? 0, window.innerHeight);
    const copy = root.cloneNode(true) as Element;
    inlineStyles(root, copy);
    copy.querySelectorAll("script").forEach((script) => script.remove());
    const markup = new XMLSerializer().serializeToString(copy);
    const svg = `<svg xmlns="http://www.w3.org/2000/svg" width="${width}" height="${height}"><foreignObject x="0" y="0" width="100%" height="100%">${markup}</foreignObject></svg>`;
    const picture = new Image();
    picture.src = `data:image/svg+xml;charset=utf-8,${encodeURIComponent(svg)}`;
    await picture.decode();
    const canvas = document.createElement("canvas");
    canvas.width = width * 2;
    canvas.height = height * 2;
    const context = canvas.getContext("2d");
    if (!context) throw new Error("canvas is not available");
    context.scale(2, 2);
    context.drawImage(picture, 0, 0, width, height);
    for (const live of document.querySelectorAll("canvas")) {
      const box = live.getBoundingClientRect();
      context.drawImage(live, box.left + window.scrollX, box.top + window.scrollY, box.width, box.height);
    }
    return canvas.toDataURL("image/png");
  };

  window.addEventListener("message", (event) => {
    const data = event.data as { type?: unknown; requestId?: unknown } | null;
    if (event.source !== window.parent || !data || data.type !== types.capture) return;
    snapshot().then(
      (dataUrl) => post({ type: types.result, requestId: data.requestId, dataUrl }),
      (error: unknown) => post({ type: types.error, requestId: data.requestId, message: error instanceof Error ? error.message : String(error) }),
    );
  });
}
const TYPES = { size: SIZE_MESSAGE, pointer: POINTER_MESSAGE, capture: CAPTURE_MESSAGE, result: CAPTURE_RESULT_MESSAGE, error: CAPTURE_ERROR_MESSAGE };

/** The bridge as the text of a script element's body. */
export const BRIDGE_SOURCE = `(${visualizationBridge.toString()})(${VIS_FRAME_WIDTH}, ${JSON.stringify(TYPES)});`;
