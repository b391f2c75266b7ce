// The selection bar of share mode, in place of the composer: the count, select all,
// leave, and the picture's generation, preview and download.

import { Check, Download, ImageIcon, Loader2 } from "lucide-react";
import { useEffect, useRef, useState } from "react";
import { Button } from "../../shared/Button";
import { useChatActions } from "../ChatContext";
import { Lightbox } from "../transcript/Lightbox";
import { saveImage } from "../transcript/saveImage";
import { buildSharePicture } from "./buildSharePicture";
import { shareFileName } from "./shareSelection";

const DOWNLOADED_MS = 1_600;

type Busy = "generate" | "download" | null;

const messageOf = (error: unknown, fallback: string) => (error instanceof Error && error.message ? error.message : fallback);

export function ShareBar() {
  const { shareSelectedIds, selectAllShareMessages, cancelShare } = useChatActions();
  const [busy, setBusy] = useState<Busy>(null);
  const [picture, setPicture] = useState<{ png: string; name: string } | null>(null);
  const [previewOpen, setPreviewOpen] = useState(false);
  const [error, setError] = useState("");
  const [downloaded, setDownloaded] = useState(false);
  const downloadedTimer = useRef<ReturnType<typeof setTimeout>>();
  // Disabled while the picture is made, the generate button loses the focus the preview gives back to it.
  const generateButton = useRef<HTMLButtonElement>(null);
  const selection = shareSelectedIds.join(",");

  useEffect(() => {
    setPicture(null);
    setError("");
  }, [selection]);
  useEffect(() => () => clearTimeout(downloadedTimer.current), []);

  const build = async () => {
    const made = { png: await buildSharePicture(shareSelectedIds), name: shareFileName(new Date()) };
    setPicture(made);
    return made;
  };

  const generate = async () => {
    if (picture) return setPreviewOpen(true);
    setBusy("generate");
    setError("");
    try {
      await build();
      setPreviewOpen(true);
    } catch (failure) {
      setError(messageOf(failure, "生成图片失败"));
    } finally {
      setBusy(null);
    }
  };

  const download = async () => {
    setBusy("download");
    setError("");
    try {
      const made = picture ?? (await build());
      if (await saveImage(made.png, made.name)) {
        setDownloaded(true);
        clearTimeout(downloadedTimer.current);
        downloadedTimer.current = setTimeout(() => setDownloaded(false), DOWNLOADED_MS);
      }
    } catch (failure) {
      setError(messageOf(failure, "下载失败"));
    } finally {
      setBusy(null);
    }
  };

  const count = shareSelectedIds.length;
  const disabled = count === 0 || busy !== null;
  return (
    <div className="mx-auto w-full max-w-[var(--chat-reading-width)] px-4 pb-4" data-share-bar="">
      <div className="rounded-xl border border-border bg-bg-elev px-4 py-3 shadow-sm">
        <div className="flex items-center gap-3">
          <div className="min-w-0 flex-1">
            <div className="text-[14px] font-medium text-ink">分享对话</div>
            <div className="mt-0.5 text-[12px] text-ink-3">
              已选 {count} 条消息 <span aria-hidden>·</span> 生成图片会自动脱敏敏感信息
            </div>
            <div className="mt-0.5 text-[12px] text-ink-4">
              <button type="button" className="text-accent hover:underline" onClick={selectAllShareMessages}>
                全选消息
              </button>{" "}
              <span aria-hidden>·</span> Esc 退出分享
            </div>
          </div>
          <Button size="sm" variant="ghost" onClick={cancelShare}>
            取消
          </Button>
          <Button size="sm" variant="ghost" disabled={disabled} onClick={() => void download()}>
            {busy === "download" ? <Loader2 size={13} className="animate-spin" aria-hidden /> : downloaded ? <Check size={13} aria-hidden /> : <Download size={13} aria-hidden />}
            {busy === "download" ? "正在下载…" : downloaded ? "已下载" : "下载到本地"}
          </Button>
          <Button ref={generateButton} size="sm" disabled={disabled} onClick={() => void generate()}>
            {busy === "generate" ? <Loader2 size={13} className="animate-spin" aria-hidden /> : <ImageIcon size={13} aria-hidden />}
            {busy === "generate" ? "正在生成…" : picture ? "查看图片" : "生成图片"}
          </Button>
        </div>
        {error && (
          <p role="alert" className="mt-2 text-[12px] text-red-600">
            {error}
          </p>
        )}
      </div>
      {previewOpen && picture && (
        <Lightbox image={{ src: picture.png, name: picture.name, alt: "分享图片预览" }} onClose={() => setPreviewOpen(false)} returnTo={generateButton} />
      )}
    </div>
  );
}
