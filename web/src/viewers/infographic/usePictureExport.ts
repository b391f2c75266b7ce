// Copying and downloading the picture: an export request to the renderer, answered by id.

import { useCallback, useEffect, useRef, useState, type MutableRefObject } from "react";
import { fileTabStore } from "../../stores/fileTabStore";
import { copyPicture, savePicture } from "./picture";
import { messageText, sendToFrame, type RendererMessage } from "./protocol";
import { errorText } from "./writeSource";

type ExportAction = "copy" | "download";
const FLASH_MS = 1_500;

function useFlag(): [boolean, () => void] {
  const [on, setOn] = useState(false);
  const timer = useRef<ReturnType<typeof setTimeout>>();
  useEffect(() => () => clearTimeout(timer.current), []);
  const flash = useCallback(() => {
    setOn(true);
    clearTimeout(timer.current);
    timer.current = setTimeout(() => setOn(false), FLASH_MS);
  }, []);
  return [on, flash];
}

const requestId = () => `${Date.now()}-${Math.random().toString(36).slice(2, 10)}`;

export function usePictureExport(path: string, frame: MutableRefObject<HTMLIFrameElement | null>, fail: (message: string) => void) {
  const pending = useRef(new Map<string, { format: "png"; action: ExportAction }>());
  const [busy, setBusy] = useState<"" | "copy" | "png">("");
  const [savedPath, setSavedPath] = useState("");
  const [copied, flashCopied] = useFlag();
  const [downloaded, flashDownloaded] = useFlag();

  const request = useCallback(
    (action: ExportAction) => {
      const target = frame.current?.contentWindow;
      if (!target) return fail("渲染器尚未就绪，请稍后再试");
      const id = requestId();
      pending.current.set(id, { format: "png", action });
      setBusy(action === "copy" ? "copy" : "png");
      fail("");
      sendToFrame(target, "export", { requestId: id, format: "png", removeBackground: false });
    },
    [fail, frame],
  );

  const finish = useCallback(
    async (action: ExportAction, dataUrl: string) => {
      if (action === "copy") {
        await copyPicture(dataUrl);
        return flashCopied();
      }
      const saved = await savePicture(dataUrl, path, "png");
      if (saved.path) {
        setSavedPath(saved.path);
        fileTabStore.refreshTree();
      }
      if (saved.completed) flashDownloaded();
    },
    [flashCopied, flashDownloaded, path],
  );

  /** Handles "export" and "export-error" answers; true when the message was one of them. */
  const receive = useCallback(
    (message: RendererMessage): boolean => {
      if (message.type !== "export" && message.type !== "export-error") return false;
      const id = String(message.requestId);
      const entry = pending.current.get(id);
      pending.current.delete(id);
      if (message.type === "export-error") {
        setBusy("");
        fail(messageText(message.message, "导出失败"));
        return true;
      }
      if (!entry) return true;
      const dataUrl = message.dataUrl;
      if (typeof dataUrl !== "string" || !dataUrl.startsWith("data:")) {
        setBusy("");
        fail("导出失败：未收到有效图片数据");
        return true;
      }
      finish(entry.action, dataUrl)
        .catch((error: unknown) => fail(errorText(error, "导出失败")))
        .finally(() => setBusy(""));
      return true;
    },
    [fail, finish],
  );

  const forgetSaved = useCallback(() => setSavedPath(""), []);

  return { busy, copied, downloaded, savedPath, forgetSaved, request, receive };
}
