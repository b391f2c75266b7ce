// Opens the document preview on demand; its code loads on first use.

import { lazy, Suspense } from "react";
import { createPortal } from "react-dom";
import type { DocumentAttachment } from "../composer/attachmentRecord";

const DocumentPreviewDialog = lazy(() => import("./DocumentPreviewDialog"));

export interface OpenPreview {
  attachment: DocumentAttachment;
  title?: string;
}

/** Covers the page from its body: the message that opens a preview holds its fixed-position content. */
function Preparing() {
  return createPortal(
    <div role="status" className="fixed inset-0 z-50 flex items-center justify-center bg-black/30 text-[13px] text-white">
      正在准备预览…
    </div>,
    document.body,
  );
}

export function DocumentPreview({ open, onClose }: { open: OpenPreview | null; onClose(): void }) {
  if (!open) return null;
  return (
    <Suspense fallback={<Preparing />}>
      <DocumentPreviewDialog attachment={open.attachment} title={open.title} onClose={onClose} />
    </Suspense>
  );
}
