import { Check, Copy, X } from "lucide-react";
import { useEffect, useState } from "react";
import { copyText } from "../../shared/clipboard";
import { versionBadge, type EnvItem } from "./envModel";

const COPIED_MS = 2000;

function CopyCommand({ command }: { command: string }) {
  const [copied, setCopied] = useState(false);
  useEffect(() => {
    if (!copied) return;
    const timer = setTimeout(() => setCopied(false), COPIED_MS);
    return () => clearTimeout(timer);
  }, [copied]);
  const copy = async () => {
    if (await copyText(command)) setCopied(true);
  };
  return (
    <div className="mt-2 flex items-center gap-2">
      <code className="min-w-0 flex-1 whitespace-pre-wrap break-all rounded bg-bg-sunk px-2 py-1 font-mono text-[11px] text-ink-2">{command}</code>
      <button
        type="button"
        title="复制安装命令"
        onClick={() => void copy()}
        className="ui-interactive flex shrink-0 items-center gap-1 rounded px-1.5 py-1 text-[11px] text-ink-3 hover:bg-bg-hover"
      >
        {copied ? <Check aria-hidden size={12} /> : <Copy aria-hidden size={12} />}
        {copied ? "已复制" : "复制"}
      </button>
    </div>
  );
}

/** One runtime or tool: found with its version, or missing with its install command. */
export function EnvTile({ item }: { item: EnvItem }) {
  return (
    <div id={`env-item-${item.name}`} className="rounded-md border border-border px-3 py-2">
      <div className="flex items-center gap-2">
        <span className="flex-1 font-mono text-[13px] text-ink">{item.name}</span>
        {item.version !== null ? (
          <>
            <Check aria-hidden size={14} className="text-green-600" />
            <span className="rounded-full bg-green-50 px-2 text-[11px] text-green-700 dark:bg-green-950/40 dark:text-green-300">
              {versionBadge(item.version)}
            </span>
          </>
        ) : (
          <>
            <X aria-hidden size={14} className="text-red-500" />
            <span className="rounded-full bg-red-50 px-2 text-[11px] text-red-600 dark:bg-red-950/40 dark:text-red-300">Missing</span>
          </>
        )}
      </div>
      {item.version === null && item.installCommand && <CopyCommand command={item.installCommand} />}
    </div>
  );
}
