import { Check, Eye, RefreshCw, X } from "lucide-react";
import { useCallback, useEffect, useState } from "react";
import { apiClient } from "../../api";
import { appStore } from "../../stores/appStore";
import { workStore } from "../../stores/workStore";
import { Button } from "../../shared/Button";
import { cn } from "../../shared/cn";
import { ListStates } from "../../shared/ListStates";
import { AdminPageHeader } from "../AdminPageHeader";
import { ErrorBanner } from "../ErrorBanner";
import { errorMessage } from "../errorText";
import { Loader } from "../Loader";
import { RuntimeDetailDialog } from "./RuntimeDetailDialog";
import { RuntimeIcon } from "./RuntimeIcon";
import { commandOf, pathOf, readDetail, readRuntimes, type Runtime, type RuntimeTask } from "./runtimeModel";

type Detail = ReturnType<typeof readDetail>;

/** "Runtime 管理": the command-line agents Work can run with, as the last scan found them. */
export default function RuntimeAdmin() {
  const [runtimes, setRuntimes] = useState<Runtime[] | null>(null);
  const [loading, setLoading] = useState(false);
  const [error, setError] = useState("");
  const [dialog, setDialog] = useState<{ loading: boolean; detail: Detail | null } | null>(null);

  const load = useCallback(async (scan: boolean) => {
    setError("");
    setLoading(true);
    try {
      setRuntimes(readRuntimes(await (scan ? apiClient.work.scanRuntimes() : apiClient.work.listRuntimes())));
    } catch (failure) {
      setError(`扫描失败：${errorMessage(failure)}`);
    } finally {
      setLoading(false);
    }
  }, []);
  useEffect(() => {
    void load(false);
  }, [load]);

  const openDetail = async (runtime: Runtime) => {
    setDialog({ loading: true, detail: null });
    try {
      const detail = readDetail(await apiClient.work.getRuntimeDetail(runtime.id));
      setDialog({ loading: false, detail });
    } catch (failure) {
      setDialog(null);
      setError(errorMessage(failure));
    }
  };
  const openTask = (task: RuntimeTask) => {
    workStore.selectProject(task.project_id);
    workStore.selectRequirement(task.id);
    appStore.setView("work");
  };

  const available = runtimes?.filter((runtime) => runtime.local.installed).length ?? 0;
  return (
    <div>
      <AdminPageHeader
        title="Runtime 管理"
        description="管理 Work 使用的本机 CLI 与可用状态"
        actions={
          <Button onClick={() => void load(true)} disabled={loading}>
            <RefreshCw aria-hidden size={14} className={cn(loading && "animate-spin")} /> 扫描
          </Button>
        }
      />
      <div className="flex flex-col gap-3 px-7 py-5">
        <ErrorBanner message={error} />
        {runtimes && (
          <div className="flex text-[12px] text-ink-4">
            <span>{runtimes.length} 个 Runtime</span>
            <span className="ml-auto">{available} 个可用</span>
          </div>
        )}
        <table className="w-full overflow-hidden rounded-lg border border-border text-left text-[12px]">
          <thead className="bg-bg-sunk text-ink-4">
            <tr>
              {["Runtime", "版本", "路径", "状态", "操作"].map((column) => (
                <th key={column} className="px-3 py-2 font-normal">
                  {column}
                </th>
              ))}
            </tr>
          </thead>
          <tbody>
            {runtimes?.map((runtime) => (
              <tr key={runtime.id} data-runtime={runtime.id} className="border-t border-border-hairline">
                <td className="px-3 py-2">
                  <div className="flex items-center gap-2">
                    <RuntimeIcon runtime={runtime} />
                    <div>
                      <div className="text-[13px] text-ink">
                        {runtime.name}
                        {runtime.builtin && <span className="ml-1.5 rounded bg-bg-sunk px-1 text-[10px] text-ink-4">内置</span>}
                      </div>
                      <div className="font-mono text-[11px] text-ink-4">{commandOf(runtime)}</div>
                    </div>
                  </div>
                </td>
                <td className="px-3 py-2 text-ink-2">{runtime.local.version || "—"}</td>
                <td title={pathOf(runtime)} className="max-w-[260px] truncate px-3 py-2 font-mono text-ink-3">
                  {pathOf(runtime)}
                </td>
                <td className="px-3 py-2">
                  {runtime.local.installed ? (
                    <span className="flex items-center gap-1 text-[var(--ok)]">
                      <Check aria-hidden size={13} /> 可用
                    </span>
                  ) : (
                    <span className="flex items-center gap-1 text-ink-4">
                      <X aria-hidden size={13} /> 未安装
                    </span>
                  )}
                </td>
                <td className="px-3 py-2">
                  <Button size="icon" variant="ghost" title="查看详情" aria-label="查看详情" onClick={() => void openDetail(runtime)}>
                    <Eye aria-hidden size={14} />
                  </Button>
                </td>
              </tr>
            ))}
          </tbody>
        </table>
        <ListStates list={runtimes} error={error} loading={<Loader />} empty={<p className="py-8 text-center text-[13px] text-ink-4">未发现 Runtime</p>}>
          {() => null}
        </ListStates>
      </div>
      {dialog && <RuntimeDetailDialog detail={dialog.detail} loading={dialog.loading} onClose={() => setDialog(null)} onOpenTask={openTask} />}
    </div>
  );
}
