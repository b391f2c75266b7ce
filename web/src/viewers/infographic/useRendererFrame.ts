// The renderer frame of a view: ready, its catalogue, the 8 s start-up limit, resource
// answers; every other message of the frame goes to `onMessage`.

import { useCallback, useEffect, useRef, useState } from "react";
import { EMPTY_CATALOG, readCatalog, type Catalog } from "./catalog";
import { answerResourceRequest, frameMessage, sendToFrame, type RendererMessage } from "./protocol";

export const RENDERER_MISSING = "信息图渲染器未能加载。安装包可能缺少渲染资源，请重新安装应用。";
const START_LIMIT_MS = 8_000;

export function useRendererFrame(onMessage: (message: RendererMessage) => void, failStart: () => void) {
  const frame = useRef<HTMLIFrameElement | null>(null);
  const [ready, setReady] = useState(false);
  const [catalog, setCatalog] = useState<Catalog>(EMPTY_CATALOG);
  const heard = useRef(false);
  const handler = useRef(onMessage);
  handler.current = onMessage;

  useEffect(() => {
    const timer = setTimeout(() => heard.current || failStart(), START_LIMIT_MS);
    return () => clearTimeout(timer);
  }, [failStart]);

  useEffect(() => {
    const listener = (event: MessageEvent) => {
      const target = frame.current?.contentWindow;
      const message = frameMessage(event, target);
      if (!message) return;
      if (message.type === "resource-request") return answerResourceRequest(target, message);
      if (message.type === "ready") return setReady(true);
      if (message.type === "catalog" || message.type === "loaded" || message.type === "error") heard.current = true;
      if (message.type === "catalog") {
        const received = readCatalog(message);
        if (received.templates.length === 0) return void sendToFrame(target, "catalog-request");
        return setCatalog(received);
      }
      handler.current(message);
    };
    window.addEventListener("message", listener);
    return () => window.removeEventListener("message", listener);
  }, []);

  const onLoad = useCallback(() => {
    setReady(true);
    sendToFrame(frame.current?.contentWindow, "catalog-request");
  }, []);

  const send = useCallback((type: string, fields?: Record<string, unknown>) => sendToFrame(frame.current?.contentWindow, type, fields), []);

  return { frame, ready, catalog, onLoad, send };
}
