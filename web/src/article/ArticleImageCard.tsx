// The picture of one image marker: the generated image with its buttons, or a
// placeholder with the editor while there is none. Only the image itself is copied.

import { ImageIcon, Loader2, Pencil, RefreshCw, Trash2 } from "lucide-react";
import type { ReactNode } from "react";
import { resolveApiUrl } from "../api";
import { ImageEditor } from "./ImageEditor";
import { useImageCard } from "./useImageCard";

function Veil({ text, dark }: { text: string; dark: boolean }) {
  return (
    <div
      data-no-copy=""
      role="status"
      className={
        dark
          ? "absolute inset-0 flex flex-col items-center justify-center gap-2 bg-black/55 text-[13px] text-white"
          : "absolute inset-0 flex flex-col items-center justify-center gap-2 rounded-md bg-bg-elev/85 text-[13px] text-ink-2"
      }
    >
      <Loader2 aria-hidden className="h-5 w-5 animate-spin" />
      {text}
    </div>
  );
}

function CardButton({ label, onClick, children }: { label: string; onClick: () => void; children: ReactNode }) {
  return (
    <button
      type="button"
      title={label}
      aria-label={label}
      onClick={onClick}
      className="ui-interactive flex h-7 w-7 items-center justify-center rounded-sm bg-black/55 text-white hover:bg-black/75"
    >
      {children}
    </button>
  );
}

export function ArticleImageCard({ prompt }: { prompt: string }) {
  const model = useImageCard(prompt);
  const { card } = model;
  if (card.deleted) return null;

  if (card.url) {
    return (
      <div data-image-card="">
        <figure style={{ margin: "22px 0", textAlign: "center", borderRadius: "6px", overflow: "hidden", position: "relative" }}>
          <img
            src={resolveApiUrl(card.url)}
            alt={model.prompt}
            style={{ maxWidth: "100%", borderRadius: "6px", display: "block", margin: "0 auto" }}
          />
          <div data-no-copy="" className="absolute right-2 top-2 flex gap-1">
            <CardButton label="编辑提示词" onClick={() => model.setEditorOpen(!model.editorOpen)}>
              <Pencil aria-hidden className="h-3.5 w-3.5" />
            </CardButton>
            <CardButton label="按当前提示词重新生成" onClick={() => void model.generate()}>
              <RefreshCw aria-hidden className="h-3.5 w-3.5" />
            </CardButton>
            <CardButton label="删除配图" onClick={model.remove}>
              <Trash2 aria-hidden className="h-3.5 w-3.5" />
            </CardButton>
          </div>
          {model.busy && <Veil text="重新生成图片中..." dark />}
        </figure>
        {model.editorOpen && <ImageEditor model={model} focusOnOpen />}
        {!model.editorOpen && model.error !== "" && (
          <p data-no-copy="" role="alert" className="text-[12px] text-err">
            {model.error}
          </p>
        )}
      </div>
    );
  }

  return (
    <div data-no-copy="" data-image-card="" className="relative my-[22px] rounded-md border border-dashed border-border-strong p-3">
      <div className="flex items-center gap-2 text-[13px] font-medium text-ink-2">
        <ImageIcon aria-hidden className="h-4 w-4" />
        <span>配图</span>
        <button
          type="button"
          onClick={model.remove}
          className="ui-interactive ml-auto flex items-center gap-1 rounded-sm px-1.5 py-0.5 text-[12px] text-ink-3 hover:bg-bg-hover"
        >
          <Trash2 aria-hidden className="h-3.5 w-3.5" />
          删除配图
        </button>
      </div>
      <ImageEditor model={model} focusOnOpen={false} />
      {model.busy && <Veil text="智能生成图片中..." dark={false} />}
    </div>
  );
}
