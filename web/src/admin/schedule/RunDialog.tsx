import { Button } from "../../shared/Button";
import { Dialog, DialogContent, DialogFooter, DialogHeader } from "../../shared/Dialog";
import { timeText } from "../timeText";
import { elapsedText, requestText, type Run } from "./scheduleModel";
import { StatusPill } from "./StatusPill";

function Block({ title, text }: { title: string; text: string }) {
  return (
    <section>
      <h3 className="mb-1 text-[12px] font-semibold text-ink-3">{title}</h3>
      <pre className="max-h-[240px] overflow-auto whitespace-pre-wrap rounded bg-bg-sunk p-2 font-mono text-[12px] text-ink-2 [overflow-wrap:anywhere]">{text}</pre>
    </section>
  );
}

/** One run record in full. */
export function RunDialog({ run, onClose }: { run: Run | null; onClose: () => void }) {
  return (
    <Dialog open={run !== null} onOpenChange={(open) => !open && onClose()}>
      {run && (
        <DialogContent data-run-dialog aria-describedby={undefined} className="max-w-2xl">
          <DialogHeader
            title={
              <span className="flex items-center gap-2">
                执行详情 <StatusPill status={run.status} />
              </span>
            }
          />
          <div className="flex flex-col gap-3 overflow-y-auto px-5 py-4 text-[12px] text-ink-2">
            <div className="flex flex-wrap gap-4">
              <span>开始：{timeText(run.started_at)}</span>
              {run.model && <span>模型：{run.model}</span>}
              {run.elapsed_ms !== undefined && <span>耗时：{elapsedText(run.elapsed_ms)}</span>}
            </div>
            <div className="rounded border border-border p-2">{run.summary}</div>
            <Block title="请求" text={requestText(run.request)} />
            <Block title={`响应（${run.response.status_code ?? "—"}）`} text={run.response.body} />
            <Block title="详情" text={run.detail} />
          </div>
          <DialogFooter>
            <Button onClick={onClose}>关闭</Button>
          </DialogFooter>
        </DialogContent>
      )}
    </Dialog>
  );
}
