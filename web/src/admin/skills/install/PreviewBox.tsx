import type { ReactNode } from "react";
import { Button } from "../../../shared/Button";
import type { SkillPreview } from "./preview";

export interface PreviewBoxProps {
  preview: SkillPreview;
  slug: string;
  onSlugChange: (slug: string) => void;
  busy: boolean;
  onInstall: () => void;
  note?: ReactNode;
}

/** The fetched or uploaded definition: its name to install under, its text, and the install button. */
export function PreviewBox({ preview, slug, onSlugChange, busy, onInstall, note }: PreviewBoxProps) {
  return (
    <section data-skill-preview className="mt-4 flex flex-col gap-3 rounded-lg border border-border p-4">
      <h3 className="text-[13px] font-semibold text-ink">预览与编辑</h3>
      {note}
      <label className="flex flex-col gap-1 text-[12px] text-ink-3">
        标识名称（slug）
        <input
          value={slug}
          onChange={(event) => onSlugChange(event.target.value)}
          placeholder="留空自动识别"
          className="h-8 rounded-md border border-border bg-bg-elev px-2 font-mono text-[13px] text-ink outline-none focus:border-accent"
        />
      </label>
      <details>
        <summary className="cursor-pointer text-[12px] text-ink-3">内容预览 (SKILL.md)</summary>
        <pre className="mt-2 max-h-60 overflow-auto whitespace-pre-wrap rounded bg-bg-sunk p-3 font-mono text-[12px] text-ink-2">{preview.content}</pre>
      </details>
      <Button variant="primary" className="w-full" disabled={busy || slug === ""} onClick={onInstall}>
        确认安装（默认禁用）
      </Button>
    </section>
  );
}
