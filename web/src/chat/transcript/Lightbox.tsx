import { Download, Loader2, Maximize2, Minimize2, X } from "lucide-react";
import { useEffect, useRef, useState } from "react";
import { createPortal } from "react-dom";
import { dialogOpener, returnFocus } from "../../shared/dialogOpener";
import { saveImage } from "./saveImage";

export interface LightboxImage {
  src: string;
  name: string;
  alt: string;
}

export interface LightboxProps {
  image: LightboxImage;
  onClose(): void;
}

const buttonClass =
  "inline-flex h-8 items-center gap-1.5 rounded-md bg-black/50 px-3 text-[12px] text-white hover:bg-black/70 disabled:opacity-60";

/** A full-window view of one image: fit or natural size, download, close. */
export function Lightbox({ image, onClose }: LightboxProps) {
  const [natural, setNatural] = useState(false);
  const [saving, setSaving] = useState(false);
  const closeButton = useRef<HTMLButtonElement>(null);

  // The keyboard focus moves in while it is open, and back to its opener when it closes.
  useEffect(() => {
    const opener = dialogOpener();
    closeButton.current?.focus({ preventScroll: true });
    return () => returnFocus(opener);
  }, []);

  useEffect(() => {
    const onKey = (event: KeyboardEvent) => event.key === "Escape" && onClose();
    const overflow = document.body.style.overflow;
    document.body.style.overflow = "hidden";
    window.addEventListener("keydown", onKey);
    return () => {
      document.body.style.overflow = overflow;
      window.removeEventListener("keydown", onKey);
    };
  }, [onClose]);

  const download = () => {
    setSaving(true);
    saveImage(image.src, image.name)
      .catch(() => undefined)
      .finally(() => setSaving(false));
  };

  return createPortal(
    <div
      role="dialog"
      aria-modal="true"
      aria-label={image.name}
      className="fixed inset-0 z-[1000] flex flex-col bg-black/80 animate-overlay-in"
      onClick={(event) => event.target === event.currentTarget && onClose()}
    >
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
    </div>,
    document.body,
  );
}
