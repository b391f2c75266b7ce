import { Check, Copy } from "lucide-react";
import { useEffect, useMemo, useRef, useState } from "react";
import type { ThemedToken } from "shiki/core";
import { cn } from "../../shared/cn";
import { fileTabStore } from "../../stores/fileTabStore";
import { baseName } from "./argValues";
import { copyTextWithFallback } from "../../shared/clipboard";
import { languageBadge } from "./diffLanguage";
import { highlightLines } from "./diffHighlighter";
import { diffFromCode, diffFromPatch, type DiffModel, type DiffRow } from "./diffRows";
import { patchStats } from "../../shared/patchStats";
import { usePageIsDark } from "./usePageTheme";

export interface CodeDiffProps {
  id: string;
  /** A unified patch; or the old and new code to compare. */
  patch?: string;
  oldCode?: string;
  newCode?: string;
  language: string;
  fileName?: string;
  lineNumbers?: "visible" | "hidden";
  diffStyle?: "unified";
  /** Rows above which the body is collapsed. */
  maxCollapsedLines?: number;
}

const COPIED_MS = 2_000;
const COLLAPSED_HEIGHT = 120;

const ROW_CLASS: Record<DiffRow["kind"], string> = {
  add: "bg-[color-mix(in_oklch,var(--ok)_12%,transparent)]",
  del: "bg-[color-mix(in_oklch,var(--err)_12%,transparent)]",
  context: "",
  hunk: "bg-bg-sunk text-ink-4",
};

const BAR_CLASS: Record<DiffRow["kind"], string> = {
  add: "bg-ok",
  del: "bg-err",
  context: "bg-transparent",
  hunk: "bg-transparent",
};

function useDiffModel({ patch, oldCode, newCode, fileName }: CodeDiffProps): DiffModel | null {
  return useMemo(() => {
    if (patch !== undefined) return diffFromPatch(patch, patchStats);
    if (oldCode !== undefined && newCode !== undefined) return diffFromCode(oldCode, newCode, fileName ?? "file");
    return null;
  }, [patch, oldCode, newCode, fileName]);
}

function useTokens(rows: DiffRow[], language: string): ThemedToken[][] | null {
  const dark = usePageIsDark();
  const [tokens, setTokens] = useState<ThemedToken[][] | null>(null);
  useEffect(() => {
    let current = true;
    setTokens(null);
    highlightLines(
      rows.map((row) => (row.kind === "hunk" ? "" : row.text)),
      language,
      dark ? "github-dark" : "github-light",
    ).then(
      (lines) => current && setTokens(lines),
      () => undefined,
    );
    return () => {
      current = false;
    };
  }, [rows, language, dark]);
  return tokens;
}

function RowCode({ row, tokens }: { row: DiffRow; tokens: ThemedToken[] | undefined }) {
  if (row.kind === "hunk" || !tokens) return <>{row.text || " "}</>;
  return (
    <>
      {tokens.map((token, index) => (
        <span key={index} style={token.color ? { color: token.color } : undefined}>
          {token.content}
        </span>
      ))}
      {tokens.length === 0 && " "}
    </>
  );
}

/** A file change: header with language, file, counts and copy; the coloured lines, collapsed when long. */
export default function CodeDiffView(props: CodeDiffProps) {
  const { id, language, fileName, lineNumbers = "visible", maxCollapsedLines } = props;
  const model = useDiffModel(props);
  const rows = useMemo(() => model?.rows ?? [], [model]);
  const tokens = useTokens(rows, language);
  const [expanded, setExpanded] = useState(false);
  const [copied, setCopied] = useState(false);
  const copiedTimer = useRef<ReturnType<typeof setTimeout>>();
  useEffect(() => () => clearTimeout(copiedTimer.current), []);

  const collapsible = maxCollapsedLines !== undefined && rows.length > maxCollapsedLines;
  const collapsed = collapsible && !expanded;
  const copy = () => {
    if (!model) return;
    void copyTextWithFallback(model.patch).then((done) => {
      if (!done) return;
      setCopied(true);
      clearTimeout(copiedTimer.current);
      copiedTimer.current = setTimeout(() => setCopied(false), COPIED_MS);
    });
  };

  return (
    <div className="my-1.5 overflow-hidden rounded-md border border-border bg-bg-elev" data-diff-id={id}>
      <div className="flex items-center gap-2 border-b border-border-hairline bg-bg-sunk px-2.5 py-1.5 text-[11.5px]">
        <span className="rounded-xs bg-bg-hover px-1.5 py-0.5 font-medium text-ink-3">{languageBadge(language)}</span>
        {fileName && (
          <button
            type="button"
            title={fileName}
            onClick={() => fileTabStore.openFile(fileName)}
            className="min-w-0 truncate font-mono text-ink-2 hover:text-accent hover:underline"
          >
            {baseName(fileName) || fileName}
          </button>
        )}
        {model && (
          <span className="shrink-0 font-mono">
            <span className="text-ok">+{model.add}</span> <span className="text-err">-{model.del}</span>
          </span>
        )}
        <button
          type="button"
          onClick={copy}
          className="ml-auto inline-flex shrink-0 items-center gap-1 rounded-xs px-1.5 py-0.5 text-ink-3 hover:bg-bg-hover hover:text-ink"
        >
          {copied ? <Check aria-hidden size={12} /> : <Copy aria-hidden size={12} />}
          {copied ? "已复制" : "复制 diff"}
        </button>
      </div>
      {model && (
        <div
          className={cn("overflow-x-auto font-mono text-[12px] leading-[18px]", collapsed && "overflow-y-hidden")}
          style={collapsed ? { maxHeight: COLLAPSED_HEIGHT } : undefined}
          data-diff-body=""
        >
          <table className="w-full border-collapse">
            <tbody>
              {rows.map((row, index) => (
                <tr key={index} className={ROW_CLASS[row.kind]} data-row-kind={row.kind}>
                  <td className="w-[3px] p-0">
                    <div className={cn("h-[18px] w-[3px]", BAR_CLASS[row.kind])} />
                  </td>
                  {lineNumbers === "visible" && (
                    <>
                      <td className="w-10 select-none px-1.5 text-right text-ink-5">{row.oldLine ?? ""}</td>
                      <td className="w-10 select-none px-1.5 text-right text-ink-5">{row.newLine ?? ""}</td>
                    </>
                  )}
                  <td className="whitespace-pre px-2 text-ink-2">
                    <RowCode row={row} tokens={tokens?.[index]} />
                  </td>
                </tr>
              ))}
            </tbody>
          </table>
        </div>
      )}
      {model && collapsible && (
        <button
          type="button"
          onClick={() => setExpanded(!expanded)}
          className="flex w-full items-center justify-center border-t border-border-hairline py-1 text-[11.5px] text-ink-3 hover:bg-bg-hover"
        >
          {expanded ? "收起 diff" : "展开完整 diff"}
        </button>
      )}
    </div>
  );
}
