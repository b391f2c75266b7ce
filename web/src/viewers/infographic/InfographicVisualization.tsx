// An infographic file drawn by the server's renderer page in a sandboxed frame: inline in
// chat messages (read-only, fed while the message streams) or as a Workbench editor.

import { PencilLine, Save } from "lucide-react";
import { useCallback, useEffect, useMemo, useRef, useState } from "react";
import { apiClient, HttpError } from "../../api";
import { cn } from "../../shared/cn";
import { fileTabStore } from "../../stores/fileTabStore";
import { Choosers } from "./Choosers";
import { ExportButtons } from "./ExportButtons";
import { markLoaded, wasLoaded } from "../visualization/stableHeight";
import { useHoverToolbar } from "../visualization/useHoverToolbar";
import { inlineKey, inlineMaxHeight, useInlineHeight } from "./inlineHeight";
import { baseName } from "./names";
import { openPreview } from "./previewData";
import { messageText, RENDERER_SANDBOX, rendererUrl, type RendererMessage } from "./protocol";
import { summarize } from "./sourceSummary";
import { usePageTheme } from "../../theme/usePageTheme";
import { usePictureExport } from "./usePictureExport";
import { RENDERER_MISSING, useRendererFrame } from "./useRendererFrame";
import { useSourceEditing } from "./useSourceEditing";
import { CameraButtons, IconButton, LoadingText, Separator, ViewNotice } from "./ViewParts";
import { errorText } from "./writeSource";

export interface InfographicVisualizationProps {
  path: string;
  /** The Workbench editor: choosers, canvas edits and automatic saves. */
  workbench?: boolean;
  /** The text while a chat message writes the file; used instead of reading it. */
  source?: string;
  streaming?: boolean;
}

export function InfographicVisualization({ path, workbench = false, source, streaming = false }: InfographicVisualizationProps) {
  const key = inlineKey(path);
  const name = baseName(path);
  const pageTheme = usePageTheme();
  const [maxHeight] = useState(() => inlineMaxHeight(window.innerHeight));
  const frameHeight = useInlineHeight(key, streaming, maxHeight);
  const [displayed, setDisplayed] = useState("");
  const latest = useRef("");
  const [error, setError] = useState("");
  const [warning, setWarning] = useState("");
  const [rendered, setRendered] = useState(false);
  const [loadedBefore, setLoadedBefore] = useState(() => !workbench && wasLoaded(key));
  const toolbar = useHoverToolbar();

  const show = useCallback((text: string) => {
    latest.current = text;
    setDisplayed(text);
  }, []);
  const editing = useSourceEditing({ path, streaming, latest, show, fail: setError });
  const summary = useMemo(() => summarize(displayed), [displayed]);

  const failStart = useCallback(() => setError((current) => current || RENDERER_MISSING), []);
  const exportRef = useRef<(message: RendererMessage) => boolean>(() => false);
  const live = useRef({ workbench, streaming, canvasChanged: editing.canvasChanged });
  live.current = { workbench, streaming, canvasChanged: editing.canvasChanged };

  const { report: reportHeight } = frameHeight;
  const { setFramePointer } = toolbar;
  const onMessage = useCallback(
    (message: RendererMessage) => {
      const { workbench: editor, streaming: partial, canvasChanged } = live.current;
      if (exportRef.current(message)) return;
      switch (message.type) {
        case "loaded":
          setRendered(true);
          setLoadedBefore(true);
          if (!editor) markLoaded(key);
          return;
        case "pointer":
          if (!editor && !partial) setFramePointer(message.inside === true);
          return;
        case "size":
          if (!editor && typeof message.height === "number") reportHeight(message.height);
          return;
        case "change":
          if (editor && typeof message.data === "object" && message.data !== null) canvasChanged(message.data as Record<string, unknown>);
          return;
        case "warning":
          if (!partial) setWarning(messageText(message.message, ""));
          return;
        case "error":
          if (!partial) setError(messageText(message.message, "渲染失败"));
          return;
      }
    },
    [key, reportHeight, setFramePointer],
  );
  const renderer = useRendererFrame(onMessage, failStart);
  const pictures = usePictureExport(path, renderer.frame, setError);
  exportRef.current = pictures.receive;

  // Loading the source.
  const { markDirty } = editing;
  const { forgetSaved } = pictures;
  useEffect(() => {
    setRendered(false);
    setError("");
    forgetSaved();
    if (!workbench) setLoadedBefore(wasLoaded(key));
    if (source !== undefined) return show(source);
    const draft = workbench ? fileTabStore.getState().drafts[path] : undefined;
    if (draft !== undefined) {
      markDirty();
      return show(draft);
    }
    show("");
    const abort = new AbortController();
    apiClient
      .fileText(path, abort.signal)
      .then((text) => {
        if (text.trim() === "") throw new Error("信息图源码为空");
        show(text);
      })
      .catch((failure: unknown) => {
        if (abort.signal.aborted) return;
        setError(failure instanceof HttpError ? `读取失败（${failure.status}）` : errorText(failure, "读取失败"));
      });
    return () => abort.abort();
  }, [path, source, streaming, workbench, key, show, markDirty, forgetSaved]);

  // Rendering whenever the source, the themes or the mode change.
  const { ready, catalog, send } = renderer;
  const hasCatalog = catalog.templates.length > 0;
  const theme = summary.theme !== "default" ? summary.theme : pageTheme;
  useEffect(() => {
    if (!ready || !hasCatalog || displayed.trim() === "") return;
    setRendered(false);
    setError("");
    setWarning("");
    send("render", {
      syntax: latest.current,
      theme,
      streaming,
      editable: workbench && !streaming,
      fillViewport: workbench,
      transparentBg: !workbench,
      ...(workbench ? {} : { maxHeight }),
    });
  }, [ready, hasCatalog, displayed, theme, streaming, workbench, maxHeight, send]);

  const openWindow = () => {
    const text = latest.current || displayed;
    openPreview({ syntax: text, theme: pageTheme, title: name }).catch((failure: unknown) => setError(errorText(failure, "无法打开预览窗口")));
  };
  const move = (action: "in" | "out" | "reset") => send("camera", { action });
  const exportButtons = (
    <ExportButtons
      rendered={rendered}
      busy={pictures.busy}
      copied={pictures.copied}
      downloaded={pictures.downloaded}
      canOpen={rendered || displayed.trim() !== ""}
      copy={() => pictures.request("copy")}
      download={() => pictures.request("download")}
      open={openWindow}
    />
  );
  const loading = !loadedBefore && !error;
  // The renderer's page declares no colour scheme, so the frame keeps the normal one: a frame whose
  // scheme differs from its document's is drawn on an opaque ground, white behind the inline picture.
  const frame = (
    <iframe
      ref={renderer.frame}
      src={rendererUrl()}
      sandbox={RENDERER_SANDBOX}
      title={name}
      onLoad={renderer.onLoad}
      className={cn(
        "block h-full w-full border-0 bg-transparent [color-scheme:normal] transition-[opacity,transform] duration-200 ease-out",
        loadedBefore ? "translate-y-0 opacity-100" : "translate-y-1 opacity-0",
      )}
    />
  );

  if (workbench) {
    return (
      <div className="flex h-full min-h-0 flex-col" data-infographic={path}>
        <header className="flex h-10 shrink-0 items-center justify-between gap-1.5 overflow-x-auto border-b border-border px-2">
          <Choosers catalog={catalog} summary={summary} choose={editing.choose} />
          <div className="flex shrink-0 items-center gap-0.5 whitespace-nowrap">
            {editing.dirty && <span className="text-[11.5px] text-ink-4">{editing.saving ? "保存中" : "未保存"}</span>}
            <CameraButtons enabled={rendered} move={move} />
            <Separator />
            {editing.dirty && (
              <IconButton icon={Save} title="立即保存编辑" label={editing.saving ? "保存中" : "保存编辑"} onClick={editing.saveNow} />
            )}
            {exportButtons}
          </div>
        </header>
        <div className="flex min-h-0 flex-1 flex-col p-2">
          <ViewNotice error={error} warning={warning} />
          <div className="relative min-h-0 flex-1">
            {loading && <LoadingText text="正在加载信息图" />}
            {frame}
          </div>
        </div>
        {pictures.savedPath && <footer className="shrink-0 truncate border-t border-border px-3 py-1 text-[11.5px] text-ink-4">已保存到 {pictures.savedPath}</footer>}
      </div>
    );
  }

  return (
    // Leaving the view leaves the canvas too, whether or not the frame reported it.
    <div className="relative my-2" data-infographic={path} onPointerLeave={() => toolbar.setFramePointer(false)}>
      {streaming ? (
        <span className="absolute right-2 top-2 z-10 rounded-full bg-accent-soft px-2 py-0.5 text-[11px] text-accent-ink">实时生成</span>
      ) : (
        <div
          role="toolbar"
          aria-label="信息图工具"
          onPointerEnter={() => toolbar.setToolbarPointer(true)}
          onPointerLeave={() => toolbar.setToolbarPointer(false)}
          className={cn(
            "absolute right-2 top-2 z-10 flex items-center gap-0.5 rounded-md border border-border bg-bg-elev px-1 py-0.5 shadow-sm transition-opacity",
            toolbar.visible ? "opacity-100" : "pointer-events-none opacity-0",
          )}
        >
          <CameraButtons enabled={rendered} move={move} />
          <Separator />
          {exportButtons}
          <IconButton icon={PencilLine} title={`在工作台中编辑 ${name}`} label="编辑" onClick={() => fileTabStore.openFile(path, { hideTree: true })} />
        </div>
      )}
      <ViewNotice error={error} warning={warning} />
      <div className="relative" style={{ height: frameHeight.height }}>
        {loading && <LoadingText text={streaming ? "正在生成信息图" : "正在加载信息图"} />}
        {frame}
      </div>
      {pictures.savedPath && <div className="mt-1 truncate text-[11.5px] text-ink-4">已保存到 {pictures.savedPath}</div>}
    </div>
  );
}
