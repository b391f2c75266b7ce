import { Play, Square } from "lucide-react";
import { Button } from "../../shared/Button";
import { Dialog, DialogContent, DialogFooter, DialogHeader } from "../../shared/Dialog";
import { SpecMarkdownPreview } from "./SpecMarkdownPreview";
import type { SpecItem } from "./specItems";

export interface SpecPreview {
  item: SpecItem;
  /** The cleaned spec; null until it is read. */
  content: string | null;
  error: string;
}

export interface SpecPreviewDialogProps {
  preview: SpecPreview;
  simple: boolean;
  busy: boolean;
  stopping: boolean;
  onStop: () => void;
  onRun: () => void;
  onClose: () => void;
}

/** One spec document; a "simple" requirement can be run with it from here. */
export function SpecPreviewDialog({ preview, simple, busy, stopping, onStop, onRun, onClose }: SpecPreviewDialogProps) {
  const { item, content, error } = preview;
  return (
    <Dialog open onOpenChange={(next) => !next && onClose()}>
      <DialogContent className="max-w-3xl" {...(item.rel_path ? {} : { "aria-describedby": undefined })}>
        <DialogHeader title={item.name || "Spec"} description={item.rel_path ? <span className="font-mono text-[11px]">{item.rel_path}</span> : undefined} />
        <div className="max-h-[60vh] overflow-y-auto px-5 py-3">
          {error ? (
            <p role="alert" className="text-[12px] text-err">
              {error}
            </p>
          ) : content === null ? (
            <p className="text-[12px] text-ink-4">加载中…</p>
          ) : (
            <SpecMarkdownPreview text={content} />
          )}
        </div>
        {(busy || simple) && (
          <DialogFooter>
            {busy ? (
              <Button size="sm" variant="primary" className="bg-err" onClick={onStop}>
                <Square aria-hidden size={12} />
                {stopping ? "正在停止" : "停止执行"}
              </Button>
            ) : (
              <Button size="sm" variant="primary" disabled={!content?.trim()} onClick={onRun}>
                <Play aria-hidden size={12} />
                运行
              </Button>
            )}
          </DialogFooter>
        )}
      </DialogContent>
    </Dialog>
  );
}
