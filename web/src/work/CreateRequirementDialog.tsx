import { useRef, useState } from "react";
import { apiClient } from "../api";
import { isRecord } from "../api/json";
import { Button } from "../shared/Button";
import { Dialog, DialogContent, DialogFooter, DialogHeader } from "../shared/Dialog";
import { Select } from "../shared/Select";
import { useWorkStore, workStore, type WorkRequirement } from "../stores/workStore";
import { isSubmitChord } from "./dialogKeys";
import { ErrorLine } from "./ErrorLine";
import type { Rating, SelectableBackend } from "./labels";
import { defaultChoice, type ModelChoice } from "./modelCatalogue";
import { ModelChooser } from "./ModelChooser";
import { RatingChooser } from "./RatingChooser";
import { useCreateDialog } from "./useCreateDialog";
import { useWorkCatalogue } from "./useWorkCatalogue";

const FIELD = "w-full rounded-md border border-border bg-bg-elev px-3 py-2 text-[13px] text-ink outline-none placeholder:text-ink-4 focus:border-accent";
const NO_CHOICE: ModelChoice = { providerId: "", model: "" };

/** Creates a "simple" requirement in the selected project. */
export default function CreateRequirementDialog() {
  const open = useWorkStore((s) => s.createRequirementOpen);
  const project = useWorkStore((s) => s.projects.find((p) => p.id === s.selectedProjectId));
  const [title, setTitle] = useState("");
  const [description, setDescription] = useState("");
  const [rating, setRating] = useState<Rating>("normal");
  const [backend, setBackend] = useState<SelectableBackend>("korvel");
  const [choice, setChoice] = useState<ModelChoice>(NO_CHOICE);
  const titleField = useRef<HTMLInputElement>(null);
  const catalogue = useWorkCatalogue(open ? "open" : null);
  const close = () => workStore.setCreateRequirementOpen(false);
  const { error, submitting, submit: create } = useCreateDialog(
    open,
    close,
    () => {
      setTitle("");
      setDescription("");
      setRating("normal");
      setBackend("korvel");
      setChoice(NO_CHOICE);
    },
    titleField,
  );

  const effectiveChoice = backend === "korvel" ? defaultChoice(catalogue.providers, choice) : NO_CHOICE;
  const provider = catalogue.providers.find((p) => p.id === effectiveChoice.providerId);
  const canSubmit =
    title.trim() !== "" && project !== undefined && !submitting && (backend !== "korvel" || (effectiveChoice.providerId !== "" && effectiveChoice.model !== ""));

  const submit = async () => {
    if (!canSubmit || !project) return;
    await create(async () => {
      const text = description.trim();
      const answer = await apiClient.work.createRequirement(project.id, {
        title: title.trim(),
        description: text,
        prompt: text,
        rating,
        exec_backend: backend,
        provider_id: effectiveChoice.providerId,
        model: effectiveChoice.model,
        kind: "simple",
        agent_id: "",
      });
      if (!isRecord(answer) || typeof answer.id !== "string") throw new Error("需求格式错误");
      workStore.upsertRequirement(answer as WorkRequirement);
    }, "创建需求失败");
  };

  return (
    <Dialog open={open} onOpenChange={(next) => !next && close()}>
      <DialogContent aria-describedby={undefined} onKeyDown={(event) => isSubmitChord(event) && void submit()}>
        <DialogHeader title={<span><span className="text-ink-3">{project?.name || "Work"}</span> / 新建需求</span>} />
        <div className="flex flex-col gap-3 px-5 py-4">
          <input
            ref={titleField}
            aria-label="需求标题"
            placeholder="你希望完成什么？"
            value={title}
            onChange={(event) => setTitle(event.target.value)}
            className={FIELD}
          />
          <textarea
            aria-label="需求描述"
            placeholder="写下要直接执行的指令…"
            rows={4}
            value={description}
            onChange={(event) => setDescription(event.target.value)}
            className={`${FIELD} resize-none`}
          />
          {backend === "korvel" && (
            <div className="flex flex-col gap-2 rounded-md border border-border-hairline bg-bg-sunk p-3" data-model-box>
              <div className="flex items-center justify-between text-[12px]">
                <span className="font-medium text-ink-2">Korvel CLI 执行模型</span>
                <span className="text-ink-3">{provider?.name ?? "请先启用一个模型 Provider"}</span>
              </div>
              <ModelChooser providers={catalogue.providers} choice={effectiveChoice} onChoose={setChoice} />
            </div>
          )}
          <ErrorLine error={error} />
        </div>
        <DialogFooter className="justify-between">
          <div className="flex items-center gap-2">
            <RatingChooser value={rating} onChange={setRating} />
            <Select
              aria-label="执行环境"
              value={backend}
              options={catalogue.backends}
              onValueChange={(value) => setBackend(value as SelectableBackend)}
            />
          </div>
          <Button variant="primary" disabled={!canSubmit} onClick={() => void submit()}>
            创建需求
          </Button>
        </DialogFooter>
      </DialogContent>
    </Dialog>
  );
}
