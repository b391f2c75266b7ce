import { Loader2 } from "lucide-react";
import { FileNameIcon } from "../../viewers/FileTypeIcon";
import { ClearButton } from "./ClearButton";
import { charCountLabel, type Attachment, type PendingAttachment } from "./attachmentRecord";

export interface AttachmentRowProps {
  attachments: Attachment[];
  pending: PendingAttachment[];
  onRemove: (index: number) => void;
  onOpen?: (attachment: Attachment) => void;
}

const CHIP = "inline-flex h-7 max-w-[240px] items-center gap-1.5 rounded-md border border-border bg-bg-sunk px-2 text-[12px] text-ink-2";

/** The files of the message being written: those still being read, images and documents. */
export function AttachmentRow({ attachments, pending, onRemove, onOpen }: AttachmentRowProps) {
  if (attachments.length === 0 && pending.length === 0) return null;
  return (
    <div className="flex flex-wrap items-center gap-1.5 px-3 pt-2.5" aria-label="附件">
      {pending.map((entry) => (
        <span
          key={entry.id}
          className={CHIP}
          title={`${entry.name} · ${entry.operation === "parse" ? "正在解析文档" : "正在读取文件"}`}
        >
          <FileNameIcon name={entry.name} className="shrink-0 text-ink-4" />
          <span className="truncate">{entry.name}</span>
          <Loader2 aria-hidden size={12} className="shrink-0 animate-spin text-ink-4" />
          <span className="shrink-0 text-ink-4">{entry.operation === "parse" ? "解析中" : "读取中"}</span>
        </span>
      ))}
      {attachments.map((attachment, index) =>
        attachment.kind === "image" ? (
          <span key={`image-${index}`} className="relative inline-flex">
            <button type="button" title={attachment.name || "图片.png"} onClick={() => onOpen?.(attachment)} className="overflow-hidden rounded-md border border-border">
              <img src={attachment.data_url} alt={attachment.name || "图片.png"} className="h-12 w-12 object-cover" />
            </button>
            <span className="absolute -right-1.5 -top-1.5 rounded-full bg-bg-elev">
              <ClearButton label="移除附件" size="chip" onClick={() => onRemove(index)} />
            </span>
          </span>
        ) : (
          <span key={`document-${index}`} className={CHIP}>
            <button type="button" title={attachment.name} onClick={() => onOpen?.(attachment)} className="flex min-w-0 items-center gap-1.5">
              <FileNameIcon name={attachment.name} className="shrink-0 text-ink-4" />
              <span className="truncate">{attachment.name}</span>
              <span className="shrink-0 text-ink-4">{charCountLabel(attachment.markdown)}</span>
            </button>
            <ClearButton label="移除附件" size="chip" onClick={() => onRemove(index)} />
          </span>
        ),
      )}
    </div>
  );
}
