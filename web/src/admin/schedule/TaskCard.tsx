import { Button } from "../../shared/Button";
import { cn } from "../../shared/cn";
import { Switch } from "../../shared/Switch";
import { entryMotion } from "../entryMotion";
import { timeText } from "../timeText";
import type { Task } from "./scheduleModel";
import { StatusPill } from "./StatusPill";
import { triggerText } from "./trigger";

export interface TaskCardProps {
  task: Task;
  place: number | null;
  running: boolean;
  onToggle: () => void;
  onEdit: () => void;
  onLogs: () => void;
  onRun: () => void;
  onDelete: () => void;
}

function Fact({ label, children }: { label: string; children: React.ReactNode }) {
  return (
    <div className="min-w-0">
      <div className="text-[11px] text-ink-4">{label}</div>
      <div className="truncate text-[12px] text-ink-2">{children}</div>
    </div>
  );
}

export function TaskCard({ task, place, running, onToggle, onEdit, onLogs, onRun, onDelete }: TaskCardProps) {
  const motion = entryMotion(place, 0.02);
  return (
    <article
      data-task={task.id}
      style={motion.style}
      className={cn("flex flex-col gap-3 rounded-lg border border-border bg-bg-elev p-4", motion.className)}
    >
      <div className="flex items-center gap-2">
        <span className="min-w-0 flex-1 truncate text-[14px] font-semibold text-ink">{task.name}</span>
        <span className="rounded bg-bg-sunk px-1.5 text-[11px] text-ink-3">{task.type === "agent_task" ? "Agent" : "HTTP"}</span>
        <Switch checked={task.enabled} onCheckedChange={onToggle} aria-label={`启用 ${task.name}`} />
      </div>
      <div data-trigger-text className="text-[12px] text-ink-3">
        {triggerText(task.trigger_type, task.trigger_config, timeText)}
      </div>
      <div className="grid grid-cols-2 gap-2">
        <Fact label="模型">{typeof task.action_config.model === "string" && task.action_config.model ? task.action_config.model : "默认"}</Fact>
        <Fact label="状态">
          <StatusPill status={task.last_status} />
        </Fact>
        <Fact label="下次触发">{timeText(task.next_run_at)}</Fact>
        <Fact label="最近触发">{timeText(task.last_run_at)}</Fact>
      </div>
      <div className="flex flex-wrap gap-1.5">
        <Button size="sm" onClick={onEdit}>
          编辑
        </Button>
        <Button size="sm" onClick={onLogs}>
          日志
        </Button>
        <Button size="sm" onClick={onRun} disabled={running}>
          {running ? "运行中…" : "立即运行"}
        </Button>
        <Button size="sm" variant="ghost" className="text-red-600 hover:text-red-700" onClick={onDelete}>
          删除
        </Button>
      </div>
    </article>
  );
}
