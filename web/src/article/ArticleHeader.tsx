// The article panel's header: title, theme, preview mode and the three ways out
// (images download, HTML source, rich-text copy). One 44 px row at every width: narrow
// headers drop the title, then the button labels; in a panel narrower still the controls
// keep their size and scroll sideways rather than being cut off or wrapped.

import { Check, Code2, Copy, Download } from "lucide-react";
import { useRef, type ReactNode } from "react";
import { Button } from "../shared/Button";
import { cn } from "../shared/cn";
import { Select } from "../shared/Select";
import { usesWindowsChrome } from "../shell/platform";
import { themeOptions } from "./articleThemes";
import { headerLayout, usableHeaderWidth } from "./headerLayout";
import type { PreviewMode } from "./PreviewFrame";
import { useElementWidth } from "./useElementWidth";

export interface ArticleHeaderProps {
  mode: PreviewMode;
  onModeChange: (mode: PreviewMode) => void;
  theme: string;
  onThemeChange: (theme: string) => void;
  hasText: boolean;
  hasImages: boolean;
  onDownloadImages: () => void;
  onCopySource: () => void;
  sourceCopied: boolean;
  onCopyRich: () => void;
  richCopied: boolean;
}

const MODES: ReadonlyArray<readonly [PreviewMode, string]> = [
  ["pc", "PC"],
  ["iphone", "iPhone"],
];

interface ActionProps {
  label: string;
  tooltip: string;
  icon: ReactNode;
  showLabel: boolean;
  primary?: boolean;
  disabled?: boolean;
  onClick: () => void;
}

function Action({ label, tooltip, icon, showLabel, primary = false, disabled = false, onClick }: ActionProps) {
  return (
    <Button
      variant={primary ? "primary" : "outline"}
      size={showLabel ? "sm" : "icon"}
      className={showLabel ? "px-2" : undefined}
      title={tooltip}
      aria-label={label}
      disabled={disabled}
      onClick={onClick}
    >
      {showLabel ? label : icon}
    </Button>
  );
}

export function ArticleHeader(props: ArticleHeaderProps) {
  const header = useRef<HTMLElement | null>(null);
  const windowsLayout = usesWindowsChrome();
  const { showTitle, showLabels } = headerLayout(usableHeaderWidth(useElementWidth(header, 0), windowsLayout));
  const icon = (Icon: typeof Copy) => <Icon aria-hidden className="h-3.5 w-3.5" />;
  const richLabel = props.richCopied ? "已复制排版" : "复制公众号排版";
  const sourceLabel = props.sourceCopied ? "已复制" : "源码";

  return (
    <header
      ref={header}
      data-korvel-drag-region=""
      data-article-header=""
      className={cn(
        "flex h-11 shrink-0 items-center gap-2 border-b border-border-hairline px-4",
        windowsLayout && "win-reserve",
      )}
    >
      {showTitle && <h2 className="min-w-0 shrink-[100] truncate text-[13.5px] font-medium text-ink">公众号排版</h2>}
      <div data-header-controls="" className="ml-auto flex min-w-0 items-center gap-2 overflow-x-auto px-0.5 py-1 [scrollbar-width:none] [&::-webkit-scrollbar]:hidden">
        <Select aria-label="排版主题" className="w-[112px] shrink-0" value={props.theme} onValueChange={props.onThemeChange} options={themeOptions} />
        <div role="group" aria-label="预览模式" className="flex shrink-0 rounded-md border border-border p-0.5">
          {MODES.map(([mode, label]) => (
            <button
              key={mode}
              type="button"
              aria-pressed={props.mode === mode}
              onClick={() => props.onModeChange(mode)}
              className={cn(
                "ui-interactive h-6 rounded-sm px-2 text-[12px]",
                props.mode === mode ? "bg-accent-soft text-accent-ink" : "text-ink-3 hover:bg-bg-hover",
              )}
            >
              {label}
            </button>
          ))}
        </div>
        {props.hasImages && (
          <Action
            label="配图"
            tooltip="下载本文配图（压缩包），手动上传到公众号后台替换"
            icon={icon(Download)}
            showLabel={showLabels}
            onClick={props.onDownloadImages}
          />
        )}
        <Action
          label={sourceLabel}
          tooltip="复制 HTML 源码"
          icon={icon(props.sourceCopied ? Check : Code2)}
          showLabel={showLabels}
          disabled={!props.hasText}
          onClick={props.onCopySource}
        />
        <Action
          label={richLabel}
          tooltip={
            props.hasImages
              ? "复制排版后，配图需在公众号后台手动重新上传（本地图无法外链）"
              : "复制公众号排版，可直接粘贴到后台编辑器"
          }
          icon={icon(props.richCopied ? Check : Copy)}
          showLabel={showLabels}
          primary
          disabled={!props.hasText}
          onClick={props.onCopyRich}
        />
      </div>
    </header>
  );
}
