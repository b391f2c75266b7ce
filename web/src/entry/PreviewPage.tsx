// The infographic preview window: the preview of the address's token, full-size in the renderer frame.

import { X } from "lucide-react";
import { useCallback, useEffect, useRef, useState } from "react";
import { loadPreview, type PreviewData } from "../viewers/infographic/previewData";
import { closePreviewWindow } from "../viewers/infographic/previewWindow";
import { answerResourceRequest, frameMessage, messageText, RENDERER_SANDBOX, rendererUrl, sendToFrame } from "../viewers/infographic/protocol";

export interface PreviewPageProps {
  token: string;
}

export default function PreviewPage({ token }: PreviewPageProps) {
  const [data, setData] = useState<PreviewData | null>(null);
  const [error, setError] = useState("");
  const [frameLoaded, setFrameLoaded] = useState(false);
  const frame = useRef<HTMLIFrameElement | null>(null);
  const title = data?.title ?? "Infographic";

  useEffect(() => {
    setError("");
    let current = true;
    loadPreview(token).then(
      (loaded) => current && setData(loaded),
      (failure: unknown) => current && setError(failure instanceof Error && failure.message ? failure.message : "预览加载失败"),
    );
    return () => {
      current = false;
    };
  }, [token]);

  useEffect(() => {
    document.title = title;
  }, [title]);

  const render = useCallback(() => {
    if (!data) return;
    sendToFrame(frame.current?.contentWindow, "render", {
      syntax: data.syntax,
      theme: data.theme,
      streaming: false,
      editable: false,
      fillViewport: true,
      transparentBg: false,
    });
  }, [data]);

  useEffect(() => {
    if (frameLoaded) render();
  }, [frameLoaded, render]);

  useEffect(() => {
    const listener = (event: MessageEvent) => {
      const target = frame.current?.contentWindow;
      const message = frameMessage(event, target);
      if (message?.type === "resource-request") answerResourceRequest(target, message);
      else if (message?.type === "ready") {
        setFrameLoaded(true);
        render();
      } else if (message?.type === "error") setError(messageText(message.message, "渲染失败"));
    };
    window.addEventListener("message", listener);
    return () => window.removeEventListener("message", listener);
  }, [render]);

  useEffect(() => {
    const onKey = (event: KeyboardEvent) => event.key === "Escape" && void closePreviewWindow();
    window.addEventListener("keydown", onKey);
    return () => window.removeEventListener("keydown", onKey);
  }, []);

  const onFrameLoad = () => {
    setFrameLoaded(true);
    sendToFrame(frame.current?.contentWindow, "catalog-request");
  };

  return (
    <main data-preview-token={token} className="flex h-full flex-col bg-bg text-ink">
      <header className="flex h-11 shrink-0 items-center justify-between gap-3 border-b border-border px-4">
        <h1 className="min-w-0 truncate text-[14px] font-medium">{title}</h1>
        <button
          type="button"
          title="关闭"
          onClick={() => void closePreviewWindow()}
          className="inline-flex h-7 items-center gap-1 rounded-sm px-2 text-[12.5px] text-ink-3 hover:bg-bg-hover hover:text-ink"
        >
          <X className="h-3.5 w-3.5" aria-hidden />
          关闭
        </button>
      </header>
      {error && (
        <div role="alert" className="shrink-0 border-b border-err/40 bg-err/10 px-4 py-2 text-[12.5px] text-err">
          {error}
        </div>
      )}
      <div className="min-h-0 flex-1 bg-transparent">
        {data && <iframe ref={frame} src={rendererUrl()} sandbox={RENDERER_SANDBOX} title={title} onLoad={onFrameLoad} className="block h-full w-full border-0 bg-transparent" />}
      </div>
    </main>
  );
}
