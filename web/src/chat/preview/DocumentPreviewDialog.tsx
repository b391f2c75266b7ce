// The preview of an attached document or text file: its Markdown rendered (documents), or
// the text itself, with the character count and a copy button for the whole text.

import * as DialogPrimitive from "@radix-ui/react-dialog";
import { Check, Copy } from "lucide-react";
import { lazy, Suspense, useMemo, useState } from "react";
import { Dialog, DialogContent } from "../../shared/Dialog";
import { cn } from "../../shared/cn";
import { useCopied } from "../../shared/useCopied";
import { FileNameIcon } from "../../viewers/FileTypeIcon";
import { charCountLabel, type DocumentAttachment } from "../composer/attachmentRecord";
import { markdownPreviewContent, PREVIEW_TABLE_LINES } from "./markdownPreviewContent";
import { useDeferredReveal } from "./useDeferredReveal";

const DocumentMarkdown = lazy(() => import("./DocumentMarkdown"));

export interface DocumentPreviewDialogProps {
  attachment: DocumentAttachment;
  /** The dialog's name for assistive technology; the file name when absent. */
  title?: string;
  onClose(): void;
}

type View = "preview" | "source";

function Notice({ children }: { children: string }) {
  return (
    <p role="note" className="shrink-0 border-b border-border-hairline bg-bg-sunk px-5 py-2 text-[12px] text-ink-3">
      {children}
    </p>
  );
}

function PreparingSkeleton() {
  return (
    <div aria-label="正在准备文档预览" role="status" className="space-y-3 p-1">
      {["w-2/5", "w-full", "w-11/12", "w-3/4", "w-full", "w-2/3"].map((width, index) => (
        <div key={index} className={`h-4 ${width} animate-pulse rounded bg-bg-sunk`} />
      ))}
    </div>
  );
}

function RenderedPreview({ text }: { text: string }) {
  const shown = useDeferredReveal();
  if (!shown) return <PreparingSkeleton />;
  return (
    <Suspense fallback={<PreparingSkeleton />}>
      <DocumentMarkdown text={text} />
    </Suspense>
  );
}

function ViewSwitch({ view, onChange }: { view: View; onChange(view: View): void }) {
  const option = (value: View, label: string) => (
    <button
      type="button"
      aria-pressed={view === value}
      onClick={() => onChange(value)}
      className={cn(
        "ui-interactive h-7 rounded-sm px-2.5 text-[12px]",
        view === value ? "bg-bg-elev text-ink shadow-sm" : "text-ink-3 hover:text-ink",
      )}
    >
      {label}
    </button>
  );
  return (
    <div className="flex items-center rounded-md bg-bg-sunk p-0.5" role="group" aria-label="查看方式">
      {option("preview", "预览")}
      {option("source", "Markdown")}
    </div>
  );
}

export default function DocumentPreviewDialog({ attachment, title, onClose }: DocumentPreviewDialogProps) {
  const isText = attachment.extraction === "text";
  const preview = useMemo(() => markdownPreviewContent(attachment.markdown), [attachment.markdown]);
  const [view, setView] = useState<View>(isText || preview.expensive ? "source" : "preview");
  const [copied, copy] = useCopied(1_600);
  const kindLabel = isText ? "原始文件内容" : "文档解析结果";

  return (
    <Dialog open onOpenChange={(open) => !open && onClose()}>
      <DialogContent
        aria-describedby={undefined}
        className="h-[min(820px,calc(100vh-2rem))] w-[min(1100px,calc(100vw-2rem))] max-w-none"
      >
        <div className="flex shrink-0 items-center gap-3 border-b border-border-hairline px-5 py-3 pr-12">
          <FileNameIcon name={attachment.name} size={18} className="shrink-0 text-ink-3" />
          <div className="min-w-0 flex-1">
            <DialogPrimitive.Title className="truncate text-[14px] font-semibold text-ink" title={attachment.name}>
              <span className="sr-only">{title ?? attachment.name}</span>
              <span aria-hidden>{attachment.name}</span>
            </DialogPrimitive.Title>
            <p className="text-[12px] text-ink-3" data-testid="preview-subtitle">
              {kindLabel} · {charCountLabel(attachment.markdown)}
            </p>
          </div>
          {!isText && <ViewSwitch view={view} onChange={setView} />}
          <button
            type="button"
            aria-label={isText ? "复制原始内容" : "复制 Markdown"}
            onClick={() => copy(attachment.markdown)}
            className="ui-interactive inline-flex h-7 items-center gap-1 rounded-sm px-2 text-[12px] text-ink-2 hover:bg-bg-hover"
          >
            {copied ? <Check aria-hidden size={13} /> : <Copy aria-hidden size={13} />}
            {copied ? "已复制" : "复制"}
          </button>
        </div>
        {view === "preview" ? (
          <>
            {preview.truncated && (
              <Notice>
                {preview.tableLimited
                  ? `为保证流畅，表格预览最多展示 ${PREVIEW_TABLE_LINES} 行；复制和发送仍使用完整内容。`
                  : "为保证流畅，此处仅展示文档开头；复制和发送仍使用完整内容。"}
              </Notice>
            )}
            <div className="min-h-0 flex-1 overflow-auto px-6 py-5" data-testid="document-preview">
              <RenderedPreview text={preview.previewContent} />
            </div>
          </>
        ) : (
          <>
            {preview.sourceTruncated && <Notice>为保证流畅，此处仅展示文件开头；复制和发送仍使用完整内容。</Notice>}
            <textarea
              readOnly
              wrap="off"
              aria-label={isText ? "原始文件内容" : "Markdown 源码"}
              value={preview.source}
              className="min-h-0 flex-1 resize-none bg-bg-modal px-5 py-4 font-mono text-[12.5px] leading-relaxed text-ink-2 focus:outline-none"
            />
          </>
        )}
      </DialogContent>
    </Dialog>
  );
}
