import { PanelRightOpen, Play, Square, Trash2 } from "lucide-react";
import { useState } from "react";
import { apiClient } from "../../api";
import { Button } from "../../shared/Button";
import { workStore, type WorkProject, type WorkRequirement } from "../../stores/workStore";
import { actionError } from "../actionError";
import { isFinishedStatus, kindLabel } from "../labels";
import { defaultChoice } from "../modelCatalogue";
import { revealFolder } from "../revealFolder";
import { text, type RunRecord } from "../runEvents";
import { RunTimelineDialog } from "../RunTimelineDialog";
import { PriorityLabel, StatusLabel } from "../StatusMarks";
import { displayTime } from "../timeFormat";
import { useWorkCatalogue } from "../useWorkCatalogue";
import { ActivitySection } from "./ActivitySection";
import { FollowUpEditor } from "./FollowUpEditor";
import { PropertiesPanel } from "./PropertiesPanel";
import { isWorkBackend, runRefusal, runText } from "./runRequest";
import { useRequirementFields } from "./useRequirementFields";
import { useRequirementRuns } from "./useRequirementRuns";

/** One requirement: its texts and properties, running it, its live run and its activity. */
export function RequirementPage({ requirement, project }: { requirement: WorkRequirement; project: WorkProject }) {
  const runs = useRequirementRuns(requirement, project);
  const fields = useRequirementFields(requirement, runs.setError);
  const catalogue = useWorkCatalogue(requirement.id);
  const [panelOpen, setPanelOpen] = useState(true);
  const [deleting, setDeleting] = useState(false);
  const [timeline, setTimeline] = useState<{ run: RunRecord; live: boolean } | null>(null);

  const title = text(requirement.title);
  const choice = fields.backend === "korvel" ? defaultChoice(catalogue.providers, fields.choice) : fields.choice;
  const workRuns = runs.runs.filter((r) => isWorkBackend(r.backend));
  const resumable = runs.runs.find((r) => text(r.thread_id) !== "" && r.backend === fields.backend);
  const lastDone = runs.liveEvents.filter((e) => e.type === "work_codex_done").at(-1);
  const status = runs.busy ? "running" : runs.error ? "failed" : text(lastDone?.status) || text(requirement.status) || "todo";

  const run = (given?: string, resumeThreadId = "") => {
    const prompt = runText({ given, prompt: text(requirement.prompt), description: text(requirement.description), title });
    if (prompt === "" || runs.busy) return;
    const refusal = runRefusal(fields.backend, choice.providerId, choice.model);
    if (refusal) return runs.setError(refusal);
    void runs.start({ prompt, backend: fields.backend, providerId: choice.providerId, model: choice.model, resumeThreadId });
  };

  const remove = async () => {
    if (!window.confirm(`确认删除需求「${title}」？`)) return;
    setDeleting(true);
    try {
      await apiClient.work.deleteRequirement(requirement.id);
      workStore.removeRequirement(requirement.id);
      workStore.selectRequirement("");
    } catch (failure) {
      runs.setError(actionError(failure, "删除需求失败，请稍后重试"));
      setDeleting(false);
    }
  };

  const reveal = () => void revealFolder(project.work_dir ?? "", runs.setError);
  const liveRun = runs.liveRunId
    ? (runs.runs.find((r) => r.id === runs.liveRunId) ?? {
        id: runs.liveRunId,
        status: "running",
        backend: fields.backend,
        model: choice.model,
        thread_id: "",
        started_at: new Date().toISOString(),
        finished_at: "",
        usage_json: "",
        revision_number: runs.liveVersion,
      })
    : null;

  return (
    <div className="flex min-h-0 flex-1" data-requirement-page={requirement.id}>
      <div className="flex min-w-0 flex-1 flex-col gap-4 overflow-y-auto px-6 py-5">
        <header className="flex items-start gap-2">
          <h1 className="min-w-0 flex-1 text-[20px] font-semibold text-ink" title="点击编辑标题">
            {title || "未命名任务"}
          </h1>
          {!panelOpen && (
            <Button size="sm" variant="ghost" className="hidden min-[1120px]:inline-flex" onClick={() => setPanelOpen(true)}>
              <PanelRightOpen aria-hidden size={13} />
              展开属性
            </Button>
          )}
          <Button size="sm" variant="ghost" disabled={runs.busy || deleting} onClick={() => void remove()}>
            <Trash2 aria-hidden size={13} />
            删除任务
          </Button>
          {runs.busy ? (
            <Button size="sm" variant="primary" className="bg-err" onClick={() => void runs.stop()}>
              <Square aria-hidden size={12} />
              {runs.stopping ? "停止中" : "停止"}
            </Button>
          ) : (
            requirement.kind !== "agent" &&
            workRuns.length === 0 && (
              <Button size="sm" variant="primary" title="开始执行需求" onClick={() => run()}>
                <Play aria-hidden size={12} />
                开始执行
              </Button>
            )
          )}
        </header>
        <div className="flex flex-wrap items-center gap-x-2 text-[12px] text-ink-3" data-meta>
          <span>{kindLabel(requirement.kind, "long")}</span>·
          <StatusLabel status={status} />·
          <PriorityLabel rating={fields.rating} />·<span>创建 {displayTime(text(requirement.created_at))}</span>·
          <span>更新 {displayTime(text(requirement.updated_at))}</span>·
          <button type="button" className="hover:text-ink" title="在文件管理器中打开项目目录" onClick={reveal}>
            {project.name}
          </button>
        </div>
        <p className="whitespace-pre-wrap text-[13px] text-ink-2">{text(requirement.description) || "添加描述…"}</p>
        {runs.error && (
          <p role="alert" className="text-[12px] text-err">
            {runs.error}
          </p>
        )}
        {workRuns.length > 0 && !runs.busy && (
          <FollowUpEditor
            finished={isFinishedStatus(requirement.status)}
            resumable={resumable !== undefined}
            busy={runs.busy}
            onSend={(given, resume) => run(given, resume ? text(resumable?.thread_id) : "")}
          />
        )}
        <ActivitySection
          items={runs.items}
          live={runs.live}
          liveRun={liveRun}
          liveEvents={runs.liveEvents}
          liveVersion={runs.liveVersion}
          backend={fields.backend}
          loading={runs.activityLoading}
          error={runs.activityError}
          onRefresh={() => void runs.loadActivity()}
          onOpenRun={(run, live) => setTimeline({ run, live })}
        />
        {timeline && (
          <RunTimelineDialog
            run={timeline.run}
            liveEvents={timeline.live && runs.liveRunId === timeline.run.id ? runs.liveEvents : undefined}
            onClose={() => setTimeline(null)}
          />
        )}
      </div>
      {panelOpen && (
        <PropertiesPanel
          kind={requirement.kind}
          status={text(requirement.status)}
          rating={fields.rating}
          projectName={project.name}
          backend={fields.backend}
          backends={catalogue.backends}
          providers={catalogue.providers}
          choice={choice}
          freeModel={text(requirement.model)}
          busy={runs.busy}
          createdAt={text(requirement.created_at)}
          updatedAt={text(requirement.updated_at)}
          onStatus={(value) => void fields.save({ status: value })}
          onRating={fields.chooseRating}
          onBackend={fields.chooseBackend}
          onModel={fields.chooseModel}
          onFreeModel={(model) => void fields.save({ model })}
          onReveal={reveal}
          onClose={() => setPanelOpen(false)}
        />
      )}
    </div>
  );
}
