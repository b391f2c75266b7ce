import { fileContentUrl } from "../api";
import { baseName, type FileType } from "../stores/fileTypes";

/** Video and audio with the browser's own controls, a PDF in a frame. */
export default function MediaViewer({ path, type }: { path: string; type: FileType }) {
  const source = fileContentUrl(path);
  const name = baseName(path);
  switch (type) {
    case "video":
      return (
        <div className="flex h-full items-center justify-center bg-black p-4">
          <video src={source} controls className="max-h-full max-w-full" aria-label={name} />
        </div>
      );
    case "audio":
      return (
        <div className="flex h-full items-center justify-center p-6">
          <audio src={source} controls className="w-full max-w-[480px]" aria-label={name} />
        </div>
      );
    case "pdf":
      // No sandbox attribute: Chromium shows a blocked page instead of its PDF viewer in any
      // sandboxed frame. The server sandboxes every stored file itself (Content-Security-Policy)
      // and serves a .pdf path as application/pdf without sniffing, so this frame holds a PDF only.
      return <iframe src={source} title={name} className="h-full w-full border-0" />;
    default:
      return <p className="p-4 text-[13px] text-ink-3">不支持的文件类型。</p>;
  }
}
