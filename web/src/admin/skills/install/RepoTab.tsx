import { useEffect, useRef, useState } from "react";
import { apiClient } from "../../../api";
import { Button } from "../../../shared/Button";
import { errorMessage } from "../../errorText";
import { foldImportEvent, startProgress, type ImportProgress } from "./importProgress";
import { ImportView } from "./ImportView";
import { RedLine } from "./RedLine";
import { importItems, readListing, sizeText, type RepoEntry } from "./repoEntries";
import { Spinner } from "./Spinner";

type Step = "input" | "checklist" | "importing" | "result";

/** Many skills from a repository folder: analyse, choose, import with progress, result. */
export function RepoTab({ onInstalled }: { onInstalled: () => void }) {
  const [step, setStep] = useState<Step>("input");
  const [url, setUrl] = useState("");
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState("");
  const [listing, setListing] = useState<{ entries: RepoEntry[]; total: number; source: string }>({ entries: [], total: 0, source: "" });
  const [chosen, setChosen] = useState<Set<string>>(new Set());
  const [progress, setProgress] = useState<ImportProgress>(startProgress([]));
  const stream = useRef<AbortController | null>(null);
  useEffect(() => () => stream.current?.abort(), []);

  const analyse = async () => {
    if (busy || !url.trim()) return;
    setBusy(true);
    setError("");
    try {
      const { entries, total } = readListing(await apiClient.skills.githubList(url.trim()));
      if (entries.length === 0) {
        setError("未找到任何 skill 文件");
        return;
      }
      setListing({ entries, total, source: url.trim() });
      setChosen(new Set(entries.map((entry) => entry.name)));
      setStep("checklist");
    } catch (failure) {
      setError(errorMessage(failure));
    } finally {
      setBusy(false);
    }
  };

  const runImport = async () => {
    const items = importItems(listing.entries, chosen, listing.source);
    const controller = new AbortController();
    stream.current = controller;
    let current = startProgress(items.map((item) => item.name));
    setProgress(current);
    setError("");
    setStep("importing");
    try {
      await apiClient.skills.githubImportStream(
        items,
        (event) => {
          current = foldImportEvent(current, event);
          setProgress(current);
        },
        controller.signal,
      );
      if (controller.signal.aborted) return;
      if (current.result) setStep("result");
      else {
        setError(current.error || "导入未完成，请重试");
        setStep("checklist");
      }
    } catch (failure) {
      if (controller.signal.aborted) return;
      setError(errorMessage(failure));
      setStep("checklist");
    }
  };

  const flip = (name: string) =>
    setChosen((before) => {
      const next = new Set(before);
      if (!next.delete(name)) next.add(name);
      return next;
    });

  if (step === "input") {
    return (
      <div>
        <p className="text-[12px] text-ink-3">粘贴 GitHub 仓库或文件夹 URL，系统将自动分析目录并批量安装 skills 技能包。</p>
        <div className="mt-3 flex gap-2">
          <input
            aria-label="GitHub 地址"
            value={url}
            onChange={(event) => setUrl(event.target.value)}
            onKeyDown={(event) => event.key === "Enter" && void analyse()}
            placeholder="https://github.com/owner/repo/tree/main/skills"
            className="h-8 min-w-0 flex-1 rounded-md border border-border bg-bg-elev px-2 text-[13px] text-ink outline-none focus:border-accent"
          />
          <Button onClick={() => void analyse()} disabled={busy || !url.trim()}>
            {busy && <Spinner />}分析
          </Button>
        </div>
        <RedLine message={error} />
      </div>
    );
  }
  if (step === "checklist") {
    return (
      <div>
        <div className="flex items-center text-[13px] text-ink-2">
          找到 {listing.total || listing.entries.length} 个 skills
          <button type="button" onClick={() => (setStep("input"), setError(""))} className="ml-auto text-[12px] text-accent hover:underline">
            重新输入
          </button>
        </div>
        <ul className="mt-2 flex max-h-[40vh] flex-col gap-1 overflow-y-auto rounded-md border border-border p-2">
          {listing.entries.map((entry) => (
            <li key={entry.name}>
              <label className="flex items-center gap-2 text-[12px] text-ink-2">
                <input type="checkbox" checked={chosen.has(entry.name)} onChange={() => flip(entry.name)} />
                <span className="min-w-0 flex-1 truncate font-mono">{entry.name}</span>
                <span className="text-ink-4">{sizeText(entry.size)}</span>
              </label>
            </li>
          ))}
        </ul>
        <RedLine message={error} />
        <Button variant="primary" className="mt-3 w-full" disabled={chosen.size === 0} onClick={() => void runImport()}>
          批量安装（已选 {chosen.size} 个，默认禁用）
        </Button>
      </div>
    );
  }
  if (step === "importing") return <ImportView progress={progress} />;
  const result = progress.result ?? { installed: [], errors: [] };
  return (
    <div data-import-result>
      <p className="text-[13px] text-ink-2">已成功安装 {result.installed.length} 个 skills（默认禁用，请返回技能列表手动开启）</p>
      {result.errors.length > 0 && (
        <div className="mt-3 text-[12px] text-red-600">
          <p>以下技能包安装失败：</p>
          {result.errors.map((failure) => (
            <p key={failure.name} className="font-mono">
              {failure.name}: {failure.error}
            </p>
          ))}
        </div>
      )}
      <div className="mt-4 flex justify-end gap-2">
        <Button onClick={() => (setStep("input"), setError(""))}>继续导入</Button>
        <Button variant="primary" onClick={onInstalled}>
          完成
        </Button>
      </div>
    </div>
  );
}
