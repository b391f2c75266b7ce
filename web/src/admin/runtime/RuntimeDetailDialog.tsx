import { ArrowRight, Folder } from "lucide-react";
import { Dialog, DialogContent, DialogHeader } from "../../shared/Dialog";
import { timeText } from "../timeText";
import { RuntimeIcon } from "./RuntimeIcon";
import { commandOf, pathOf, taskStatus, type Runtime, type RuntimeTask } from "./runtimeModel";

export interface RuntimeDetailDialogProps {
  detail: { item: Runtime; tasks: RuntimeTask[] } | null;
  loading: boolean;
  onClose: () => void;
  onOpenTask: (task: RuntimeTask) => void;
}

function Line({ label, value }: { label: string; value: string }) {
  return (
    <div className="flex gap-3 text-[12px]">
      <span className="w-10 shrink-0 text-ink-4">{label}</span>
      <span className="min-w-0 truncate font-mono text-ink-2">{value}</span>
    </div>
  );
}

/** One runtime: what the scan found and the work tasks that ran with it. */
export function RuntimeDetailDialog({ detail, loading, onClose, onOpenTask }: RuntimeDetailDialogProps) {
  return (
    <Dialog open onOpenChange={(open) => !open && onClose()}>
      <DialogContent data-runtime-detail className="w-[96vw] max-w-[72rem]">
        <DialogHeader title="Runtime 详情" description="CLI 环境与使用记录" />
        {loading || !detail ? (
          <div role="status" className="flex justify-center py-12">
            <span aria-hidden className="h-6 w-6 animate-spin rounded-full border-2 border-border border-t-accent" />
          </div>
        ) : (
          <div className="flex flex-col gap-4 overflow-y-auto px-5 py-4">
            <div className="flex items-center gap-3">
              <span className="flex h-9 w-9 items-center justify-center rounded-md bg-bg-sunk">
                <RuntimeIcon runtime={detail.item} />
              </span>
              <div className="min-w-0 flex-1">
                <div className="text-[14px] font-semibold text-ink">{detail.item.name}</div>
                <div className="font-mono text-[11px] text-ink-4">{detail.item.id}</div>
              </div>
              <span className="flex items-center gap-1.5 text-[12px] text-ink-3">
                <span aria-hidden className="h-2 w-2 rounded-full" style={{ background: detail.item.local.installed ? "var(--ok)" : "var(--err)" }} />
                {detail.item.local.installed ? "可用" : "未安装"}
              </span>
            </div>
            <div className="flex flex-col gap-1">
              <Line label="命令" value={commandOf(detail.item)} />
              <Line label="版本" value={detail.item.local.version || "—"} />
              <Line label="路径" value={pathOf(detail.item)} />
            </div>
            <section>
              <h3 className="mb-2 text-[13px] font-semibold text-ink">
                关联任务 <span className="text-ink-4">{detail.tasks.length}</span>
              </h3>
              {detail.tasks.length === 0 ? (
                <p className="py-6 text-center text-[12px] text-ink-4">暂无关联任务</p>
              ) : (
                <table className="w-full text-left text-[12px]">
                  <thead className="text-ink-4">
                    <tr>
                      <th className="py-1 font-normal">任务</th>
                      <th className="py-1 font-normal">运行</th>
                      <th className="py-1 font-normal">状态</th>
                      <th className="py-1 font-normal">最近活动</th>
                      <th />
                    </tr>
                  </thead>
                  <tbody>
                    {detail.tasks.map((task) => {
                      const status = taskStatus(task.status);
                      return (
                        <tr key={task.id} data-runtime-task={task.id} onClick={() => onOpenTask(task)} className="group cursor-pointer border-t border-border-hairline hover:bg-bg-hover">
                          <td className="py-2">
                            <div className="text-ink group-hover:text-accent">{task.title}</div>
                            <div className="flex items-center gap-1 text-[11px] text-ink-4">
                              <Folder aria-hidden size={11} /> {task.project_name}
                            </div>
                          </td>
                          <td className="py-2 text-ink-3">{task.run_count} 次</td>
                          <td className="py-2">
                            <span className="flex items-center gap-1.5 text-ink-2">
                              <span aria-hidden className="h-1.5 w-1.5 rounded-full" style={{ background: status.color }} />
                              {status.label}
                            </span>
                          </td>
                          <td className="py-2 text-ink-3">{timeText(task.last_run_at || task.updated_at)}</td>
                          <td className="py-2 text-ink-4">
                            <ArrowRight aria-hidden size={13} />
                          </td>
                        </tr>
                      );
                    })}
                  </tbody>
                </table>
              )}
            </section>
          </div>
        )}
      </DialogContent>
    </Dialog>
  );
}
