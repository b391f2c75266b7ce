import { ZoomIn } from "lucide-react";
import { useState } from "react";
import { fileContentUrl } from "../../api";
import type { GeneratedImage } from "../model/types";
import { Lightbox, type LightboxImage } from "./Lightbox";

function ImageCard({ image, onOpen }: { image: GeneratedImage; onOpen(shown: LightboxImage): void }) {
  const [loaded, setLoaded] = useState(false);
  const frame = "relative flex aspect-square w-[20rem] max-w-full items-center justify-center overflow-hidden rounded-lg border border-border bg-bg-sunk";
  if (image.status === "pending") {
    return <div className={`${frame} animate-pulse text-[12px] text-ink-4`}>生成中</div>;
  }
  if (image.status === "partial") {
    return (
      <div className={frame}>
        <img src={`data:image/png;base64,${image.b64 ?? ""}`} alt="" className="h-full w-full object-cover blur-md" />
      </div>
    );
  }
  if (image.status === "error") {
    return <div className={`${frame} px-4 text-center text-[12px] text-err`}>{image.error || "生图失败"}</div>;
  }
  const src = fileContentUrl(image.path ?? "");
  const alt = image.alt || "生图";
  const name = `生成图-${image.id.slice(-8)}.png`;
  return (
    <button type="button" className={`${frame} group/image`} aria-label="放大查看" title="放大查看" onClick={() => onOpen({ src, name, alt })}>
      <img
        src={src}
        alt={alt}
        onLoad={() => setLoaded(true)}
        className={`h-full w-full object-cover transition-opacity duration-300 ${loaded ? "opacity-100" : "opacity-0"}`}
      />
      <ZoomIn size={16} className="absolute right-2 top-2 text-white opacity-0 drop-shadow group-hover/image:opacity-100" />
    </button>
  );
}

/** The images an answer generated, as square cards. */
export function GeneratedImages({ images }: { images: GeneratedImage[] }) {
  const [open, setOpen] = useState<LightboxImage | null>(null);
  return (
    <div className="my-2 flex flex-wrap gap-3">
      {images.map((image) => (
        <ImageCard key={image.id} image={image} onOpen={setOpen} />
      ))}
      {open && <Lightbox image={open} onClose={() => setOpen(null)} />}
    </div>
  );
}
