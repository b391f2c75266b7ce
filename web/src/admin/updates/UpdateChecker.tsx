import { AlertCircle, CheckCircle2, Download, Info, RefreshCw } from "lucide-react";
import { isInShell } from "../../shell/platform";
import { Button } from "../../shared/Button";
import { useAppStore } from "../../stores/appStore";
import { APP_VERSION } from "./appVersion";
import { progressLine, progressPercent } from "./updateProgress";
import { useUpdateFlow, type UpdateFlow } from "./useUpdateFlow";

function StateCard({ flow }: { flow: UpdateFlow }) {
  const { state, release, progress, error, check, install } = flow;
  const line = progressLine(progress);
  return (
    <div data-update-state={state} className="mt-5 rounded-lg border border-border bg-bg-elev p-5 text-[13px] text-ink">
      {state === "idle" && (
        <div className="flex items-center gap-3">
          <span className="flex-1 text-ink-2">点击右侧按钮检查新版本</span>
          <Button size="sm" onClick={() => void check()}>
            <RefreshCw aria-hidden size={13} /> 检查更新
          </Button>
        </div>
      )}
      {state === "checking" && (
        <div className="flex items-center gap-2 text-ink-2">
          <RefreshCw aria-hidden size={14} className="animate-spin" /> 正在检查更新…
        </div>
      )}
      {state === "up-to-date" && (
        <div className="flex items-center gap-2">
          <CheckCircle2 aria-hidden size={15} className="text-green-600" />
          <span className="flex-1">已是最新版本</span>
          <Button size="sm" variant="ghost" onClick={() => void check()}>
            重新检查
          </Button>
        </div>
      )}
      {state === "available" && release && (
        <div>
          <div className="flex items-center gap-3">
            <span className="flex-1">
              发现新版本 <strong className="text-accent">{release.version}</strong>
              <span className="text-ink-3"> · 当前 {release.currentVersion}</span>
            </span>
            <Button size="sm" onClick={() => void install()}>
              <Download aria-hidden size={13} /> 下载并安装
            </Button>
          </div>
          {release.body && (
            <div data-release-notes className="mt-3 whitespace-pre-wrap rounded-md bg-bg-sunk p-3 text-[12px] text-ink-2">
              {release.body}
            </div>
          )}
          {release.date && <div className="mt-2 text-[11px] text-ink-4">发布于 {release.date}</div>}
        </div>
      )}
      {state === "downloading" && (
        <div>
          <div className="mb-2 text-ink-2">正在下载更新…</div>
          <div
            role="progressbar"
            aria-valuemin={0}
            aria-valuemax={100}
            aria-valuenow={progressPercent(progress)}
            className="h-2 overflow-hidden rounded-full bg-bg-sunk"
          >
            <div className="h-full rounded-full bg-accent transition-[width] duration-200" style={{ width: `${progressPercent(progress)}%` }} />
          </div>
          {line && <div className="mt-1.5 text-right text-[11px] tabular-nums text-ink-3">{line}</div>}
        </div>
      )}
      {state === "ready" && (
        <div className="flex items-center gap-2">
          <CheckCircle2 aria-hidden size={15} className="text-green-600" /> 下载完成，准备重启…
        </div>
      )}
      {state === "error" && (
        <div className="flex items-start gap-2">
          <AlertCircle aria-hidden size={15} className="mt-0.5 shrink-0 text-red-600" />
          <span className="flex-1 text-red-600 [overflow-wrap:anywhere]">{error}</span>
          <Button size="sm" variant="ghost" onClick={() => void check()}>
            <RefreshCw aria-hidden size={13} /> 重试
          </Button>
        </div>
      )}
    </div>
  );
}

function ShellUpdates() {
  const updateAvailable = useAppStore((s) => s.updateAvailable);
  const flow = useUpdateFlow(updateAvailable);
  return <StateCard flow={flow} />;
}

/** "检查更新": the installed version, and the check, download and installation of a newer one. */
export default function UpdateChecker() {
  return (
    <div className="p-6">
      <div data-korvel-drag-region="" className="win-reserve flex items-center gap-3">
        <h1 data-korvel-drag-region="" className="text-[20px] font-semibold text-ink">
          自动更新
        </h1>
        <span data-version-badge className="rounded-full border border-border px-2.5 py-0.5 text-[11px] text-ink-3">
          当前版本 v{APP_VERSION}
        </span>
      </div>
      <p className="mt-1 text-[13px] text-ink-3">检查并安装新版本</p>
      {isInShell() ? (
        <ShellUpdates />
      ) : (
        <div className="mt-5 flex items-start gap-2 rounded-lg border border-border bg-bg-sunk p-4 text-[13px] text-ink-2">
          <Info aria-hidden size={15} className="mt-0.5 shrink-0" />
          当前在浏览器中运行（非桌面应用），无法检查更新。请使用桌面安装包版本。
        </div>
      )}
    </div>
  );
}
