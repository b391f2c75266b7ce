import { FileText, Loader2, PanelRightOpen, Play, Square, Trash2 } from "lucide-react";
import { useMemo, useRef, useState } from "react";
import { apiClient } from "../../api";
import { Button } from "../../shared/Button";
import { workStore, type WorkProject, type WorkRequirement } from "../../stores/workStore";
import { actionError } from "../actionError";
import { isFinishedStatus, kindLabel } from "../labels";
import { revealFolder } from "../revealFolder";
import { RunFileChangesDialog } from "../RunFileChangesDialog";
import { text, type RunRecord } from "../runEvents";
import { RunTimelineDialog } from "../RunTimelineDialog";
import { AgentWorkflow } from "../spec/AgentWorkflow";
import { parseReviewBundle } from "../spec/reviewBundle";
import { SpecList } from "../spec/SpecList";
import { SpecPreviewDialog } from "../spec/SpecPreviewDialog";
import { effectiveStage, offersSpec } from "../spec/stage";
import { useSpecList } from "../spec/useSpecList";
import { useSpecWorkflow } from "../spec/useSpecWorkflow";
import { PriorityLabel, StatusLabel } from "../StatusMarks";
import { displayTime } from "../timeFormat";
import { useWorkCatalogue } from "../useWorkCatalogue";
import { ActivitySection } from "./ActivitySection";
import { pageChoice, useAgents } from "./agents";
import { DescriptionEditor } from "./DescriptionEditor";
import { FollowUpEditor } from "./FollowUpEditor";
import { PropertiesPanel } from "./PropertiesPanel";
import { isWorkBackend, runRefusal, runText } from "./runRequest";
import { TitleEditor } from "./TitleEditor";
import { useRequirementFields } from "./useRequirementFields";
import { useRequirementRuns } from "./useRequirementRuns";

const FOLLOW_UP_FOCUS_MS = 180;

/** One requirement: its texts and properties, its spec and review steps, running it, its live run and its activity. */
export function RequirementPage({ requirement, project }: { requirement: WorkRequirement; project: WorkProject }) {
  const specList = useSpecList(requirement.id);
  const runs = useRequirementRuns(requirement, project, () => void specList.reload());
  const fields = useRequirementFields(requirement, runs.setError);
  const catalogue = useWorkCatalogue(requirement.id);
  const agents = useAgents(requirement.id);
  const [panelOpen, setPanelOpen] = useState(true);
  const [deleting, setDeleting] = useState(false);
  const [timeline, setTimeline] = useState<{ run: RunRecord; live: boolean } | null>(null);
  const [filesRun, setFilesRun] = useState<RunRecord | null>(null);
  const followUpEditor = useRef<HTMLTextAreaElement>(null);

  const isAgent = requirement.kind === "agent";
  const title = text(requirement.title);
  const specPath = text(requirement.spec_path);
  const agent = agents?.find((a) => a.id === text(requirement.agent_id));
  const choice = fields.backend === "korvel" ? pageChoice(catalogue.providers ?? [], fields.choice, agent, isAgent) : fields.choice;
  const bundle = useMemo(
    () => parseReviewBundle(text(requirement.review_content), text(requirement.review_model)),
    [requirement.review_content, requirement.review_model],
  );
  const stage = effectiveStage(requirement.kind, text(requirement.workflow_stage), text(requirement.status));
  const allRuns = runs.runs ?? [];
  const workRuns = allRuns.filter((r) => isWorkBackend(r.backend));
  const resumable = allRuns.find((r) => text(r.thread_id) !== "" && r.backend === fields.backend);
  const lastDone = runs.liveEvents.filter((e) => e.type === "work_codex_done").at(-1);
  const status = runs.busy ? "running" : runs.error ? "failed" : text(lastDone?.status) || text(requirement.status) || "todo";

  const run = (given?: string, resumeThreadId = "") => {
    const prompt = runText({ given, prompt: text(requirement.prompt), description: text(requirement.description), title });
    if (prompt === "" || runs.busy) return;
    const refusal = runRefusal(fields.backend, choice.providerId, choice.model);
    if (refusal) return runs.setError(refusal);
    void runs.start({ prompt, backend: fields.backend, providerId: choice.providerId, model: choice.model, resumeThreadId });
  };

  const workflow = useSpecWorkflow({
    requirement,
    bundle,
    busy: runs.busy,
    setError: runs.setError,
    reloadSpecs: specList.reload,
    loadActivity: runs.loadActivity,
    withSaving: fields.withSaving,
    run: (prompt) => run(prompt),
  });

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

  const focusFollowUp = () => {
    const editor = followUpEditor.current;
    if (!editor) return;
    editor.scrollIntoView({ behavior: "smooth", block: "center" });
    window.setTimeout(() => editor.focus(), FOLLOW_UP_FOCUS_MS);
  };

  const openTimeline = (target: RunRecord) => setTimeline({ run: target, live: target.id === runs.liveRunId });
  const reveal = () => void revealFolder(project.work_dir ?? "", runs.setError);
  const liveRun = runs.liveRunId
    ? (allRuns.find((r) => r.id === runs.liveRunId) ?? {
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

  const specs = (
    <SpecList
      specs={specList.specs}
      busy={specList.loading || fields.saving}
      error={runs.error}
      onRefresh={() => void specList.reload()}
      onOpen={(spec) => void workflow.openPreview(spec)}
    />
  );

  return (
    <div className="flex min-h-0 flex-1" data-requirement-page={requirement.id}>
      <div className="flex min-w-0 flex-1 flex-col gap-4 overflow-y-auto px-6 py-5">
        <header className="flex items-start gap-2">
          <TitleEditor title={title} onSave={(value) => void fields.save({ title: value })} />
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
          ) : isAgent ? (
            offersSpec(stage) && (
              <Button size="sm" variant="primary" title="生成可 Review 的执行 Spec" disabled={workflow.generating} onClick={() => void workflow.generate()}>
                {workflow.generating ? <Loader2 aria-hidden size={12} className="animate-spin" /> : <FileText aria-hidden size={12} />}
                {workflow.generating ? "生成中…" : specPath ? "重新生成 Spec" : "生成 Spec"}
              </Button>
            )
          ) : (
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
        <DescriptionEditor description={text(requirement.description)} onSave={(value) => void fields.save({ description: value })} />
        {isAgent ? (
          <AgentWorkflow
            stage={stage}
            specPath={specPath}
            bundle={bundle}
            runs={allRuns}
            liveVersion={runs.liveVersion}
            lastRunAt={text(requirement.last_run_at)}
            backends={catalogue.backends}
            backend={fields.backend}
            busy={runs.busy}
            saving={fields.saving}
            workflow={workflow}
            specList={specs}
            onBackend={fields.chooseBackend}
            onFollowUp={focusFollowUp}
          />
        ) : (
          specs
        )}
        {workRuns.length > 0 && !runs.busy && (
          <FollowUpEditor
            ref={followUpEditor}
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
          onTimeline={(target, live) => setTimeline({ run: target, live })}
          onFiles={setFilesRun}
        />
        {timeline && (
          <RunTimelineDialog
            run={timeline.run}
            liveEvents={timeline.live && runs.liveRunId === timeline.run.id ? runs.liveEvents : undefined}
            onClose={() => setTimeline(null)}
          />
        )}
        {filesRun && <RunFileChangesDialog run={filesRun} onClose={() => setFilesRun(null)} />}
        {workflow.preview && (
          <SpecPreviewDialog
            preview={workflow.preview}
            simple={!isAgent}
            busy={runs.busy}
            stopping={runs.stopping}
            onStop={() => void runs.stop()}
            onRun={workflow.runPreview}
            onClose={workflow.closePreview}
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
          workRuns={runs.runs === null ? null : workRuns}
          runsError={runs.activityError}
          onOpenRun={openTimeline}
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
