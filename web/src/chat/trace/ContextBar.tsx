import { formatTokens } from "./traceFormats";
import type { ContextBreakdown } from "./traceRecord";

const PARTS = [
  ["系统 ", "systemTokens", "bg-accent"],
  ["工具表 ", "toolSchemaTokens", "bg-warn"],
  ["对话 ", "messageTokens", "bg-ok"],
] as const;

/** How full the context is, and what fills it: system prompt, tool schemas, conversation. */
export function ContextBar({ context }: { context: ContextBreakdown }) {
  const sum = PARTS.reduce((total, [, key]) => total + context[key], 0);
  const percent = context.contextWindow > 0 ? Math.round((context.projectedTokens / context.contextWindow) * 100) : 0;
  return (
    <div className="space-y-1">
      <p>
        上下文 {formatTokens(context.projectedTokens)} / {formatTokens(context.contextWindow)} ({percent}%)
      </p>
      <div className="flex h-1.5 overflow-hidden rounded-full bg-bg-sunk" role="img" aria-label={`上下文占用：${sum}`}>
        {PARTS.map(([label, key, colour]) => (
          <span key={key} className={colour} style={{ flexGrow: Math.max(1, context[key]), flexBasis: 0 }} title={label.trim()} />
        ))}
      </div>
      <p className="flex gap-3 text-ink-4">
        {PARTS.map(([label, key]) => (
          <span key={key}>
            {label}
            {formatTokens(context[key])}
          </span>
        ))}
      </p>
    </div>
  );
}
