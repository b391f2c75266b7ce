import { useState } from "react";
import { cn } from "../../shared/cn";
import { getThemeMode, setThemeMode, type ThemeMode } from "../../theme/themeMode";

const MODES: ReadonlyArray<readonly [ThemeMode, string]> = [
  ["light", "明亮"],
  ["dark", "暗色"],
  ["system", "跟随系统"],
];

/** The colour theme, kept in this window's storage only. */
export function ThemeCard() {
  const [mode, setMode] = useState(getThemeMode);
  const choose = (next: ThemeMode) => {
    setThemeMode(next);
    setMode(next);
  };
  return (
    <section className="rounded-lg border border-border bg-bg-elev">
      <h2 className="border-b border-border-hairline px-4 py-2 text-[11px] font-semibold uppercase tracking-wide text-ink-3">外观</h2>
      <div className="flex items-center gap-4 px-4 py-3">
        <div className="flex-1">
          <div className="text-[13px] text-ink">主题</div>
          <div className="mt-0.5 text-[12px] text-ink-3">明亮 / 暗色 / 跟随系统外观</div>
        </div>
        <div role="radiogroup" aria-label="主题" className="flex rounded-md border border-border p-0.5">
          {MODES.map(([value, label]) => (
            <button
              key={value}
              type="button"
              role="radio"
              aria-checked={mode === value}
              onClick={() => choose(value)}
              className={cn(
                "ui-interactive rounded-sm px-3 py-1 text-[12px]",
                mode === value ? "bg-bg-active font-medium text-ink" : "text-ink-3 hover:text-ink",
              )}
            >
              {label}
            </button>
          ))}
        </div>
      </div>
    </section>
  );
}
