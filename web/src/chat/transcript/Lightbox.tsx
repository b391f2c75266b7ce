import { Download, Loader2, Maximize2, Minimize2, X } from "lucide-react";
import * as DialogPrimitive from "@radix-ui/react-dialog";
import { useRef, useState, type RefObject } from "react";
import { useFocusReturn } from "../../shared/dialogOpener";
import { saveImage } from "./saveImage";

export interface LightboxImage {
  src: string;
  name: string;
  alt: string;
}

export interface LightboxProps {
  image: LightboxImage;
  onClose(): void;
  /** Where the focus goes back to when no control had it as the view opened. */
  returnTo?: RefObject<HTMLElement | null>;
}

const buttonClass =
  "inline-flex h-8 items-center gap-1.5 rounded-md bg-black/50 px-3 text-[12px] text-white hover:bg-black/70 disabled:opacity-60";

/**
 * A full-window view of one image: fit or natural size, download, close. It is a modal dialog:
 * the focus stays inside and goes back to its opener, the page behind neither scrolls nor reacts.
 */
export function Lightbox({ image, onClose, returnTo }: LightboxProps) {
  const [natural, setNatural] = useState(false);
  const [saving, setSaving] = useState(false);
  const closeButton = useRef<HTMLButtonElement>(null);
  const focusReturn = useFocusReturn(returnTo);

  const download = () => {
    setSaving(true);
    saveImage(image.src, image.name)
      .catch(() => undefined)
      .finally(() => setSaving(false));
  };

  return (
    <DialogPrimitive.Root open onOpenChange={(open) => !open && onClose()}>
      <DialogPrimitive.Portal>
        <DialogPrimitive.Content
          aria-describedby={undefined}
          className="fixed inset-0 z-[1000] flex flex-col bg-black/80 outline-none animate-overlay-in"
          onOpenAutoFocus={(event) => {
            focusReturn.onOpenAutoFocus();
            event.preventDefault();
            closeButton.current?.focus({ preventScroll: true });
          }}
          onCloseAutoFocus={focusReturn.onCloseAutoFocus}
          // Escape closes the picture only, not what lies behind it (share mode).
          onEscapeKeyDown={(event) => event.stopPropagation()}
          onClick={(event) => event.target === event.currentTarget && onClose()}
        >
          <DialogPrimitive.Title className="sr-only">{image.name}</DialogPrimitive.Title>
          <div className="flex justify-end gap-2 p-3">
            <button type="button" className={buttonClass} aria-label="查看原始尺寸" onClick={() => setNatural(!natural)}>
              {natural ? <Minimize2 size={14} /> : <Maximize2 size={14} />}
              {natural ? "适应窗口" : "原始尺寸"}
            </button>
            <button type="button" className={buttonClass} onClick={download} disabled={saving}>
              {saving ? <Loader2 size={14} className="animate-spin" /> : <Download size={14} />}
              下载到本地
            </button>
            <button ref={closeButton} type="button" className={buttonClass} onClick={onClose}>
              <X size={14} />
              关闭
            </button>
          </div>
          <div
            className="flex min-h-0 flex-1 items-start justify-center overflow-auto p-4"
            onClick={(event) => event.target === event.currentTarget && onClose()}
          >
            <img
              src={image.src}
              alt={image.alt}
              className={natural ? "max-w-none" : "h-auto w-full max-w-[900px] object-contain"}
            />
          </div>
        </DialogPrimitive.Content>
      </DialogPrimitive.Portal>
    </DialogPrimitive.Root>
  );
}
