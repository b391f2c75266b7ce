// The editor panel of an image card: the prompt, the model and size, and the
// generate button. It never reaches the clipboard.

import { Select } from "../shared/Select";
import { Button } from "../shared/Button";
import { imageSizeOptions } from "./imageSizes";
import type { ImageCardModel } from "./useImageCard";

export const NO_IMAGE_MODEL_HINT = "请先在「设置 → 生图服务」中配置生图模型";

function generateLabel(model: ImageCardModel): string {
  if (model.busy) return "生成中…";
  return model.card.url ? "重新生成" : "生成图片";
}

/** `focusOnOpen`: the prompt field takes the focus when the user opened the panel. */
export function ImageEditor({ model, focusOnOpen }: { model: ImageCardModel; focusOnOpen: boolean }) {
  const generateAndClose = async () => {
    if (await model.generate()) model.setEditorOpen(false);
  };
  return (
    <div data-no-copy="" data-image-editor="" className="mt-2 flex flex-col gap-2 rounded-md border border-border bg-bg-elev p-2 text-left">
      <textarea
        rows={3}
        autoFocus={focusOnOpen}
        aria-label="配图提示词"
        placeholder="描述想要的画面、风格、色调…"
        value={model.prompt}
        onChange={(event) => model.setPrompt(event.target.value)}
        className="w-full resize-none rounded-sm border border-border bg-bg px-2 py-1.5 text-[13px] text-ink outline-none focus:border-accent"
      />
      {model.models.length === 0 ? (
        <p className="text-[12px] text-ink-3">{NO_IMAGE_MODEL_HINT}</p>
      ) : (
        <div className="flex flex-wrap items-center gap-2">
          <Select
            aria-label="生图模型"
            className="w-[144px]"
            value={model.model}
            onValueChange={model.setModel}
            options={model.models.map((name) => ({ value: name, label: name }))}
          />
          <Select aria-label="图片尺寸" className="w-[144px]" value={model.size} onValueChange={model.setSize} options={imageSizeOptions} />
          <Button variant="primary" size="sm" disabled={model.busy || model.model === ""} onClick={() => void generateAndClose()}>
            {generateLabel(model)}
          </Button>
        </div>
      )}
      {model.error !== "" && (
        <p role="alert" className="text-[12px] text-err">
          {model.error}
        </p>
      )}
    </div>
  );
}
