import { useRef, useState } from "react";
import { apiClient } from "../api";
import { isRecord } from "../api/json";
import { Select } from "../shared/Select";
import { useWorkStore, workStore, type WorkRequirement } from "../stores/workStore";
import { CreateDialogFrame } from "./CreateDialogFrame";
import { DraftFields } from "./DraftFields";
import type { Rating, SelectableBackend } from "./labels";
import { defaultChoice, type ModelChoice } from "./modelCatalogue";
import { ModelChooser } from "./ModelChooser";
import { RatingChooser } from "./RatingChooser";
import { useCreateDialog } from "./useCreateDialog";
import { useWorkCatalogue } from "./useWorkCatalogue";

const NO_CHOICE: ModelChoice = { providerId: "", model: "" };

/** Creates a "simple" requirement in the selected project. */
export default function CreateRequirementDialog() {
  const open = useWorkStore((s) => s.createRequirementOpen);
  const project = useWorkStore((s) => s.projects?.find((p) => p.id === s.selectedProjectId));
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

  const effectiveChoice = backend === "korvel" ? defaultChoice(catalogue.providers ?? [], choice) : NO_CHOICE;
  const provider = catalogue.providers?.find((p) => p.id === effectiveChoice.providerId);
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
    <CreateDialogFrame
      open={open}
      onClose={close}
      onSubmit={() => void submit()}
      canSubmit={canSubmit}
      place={project?.name || "Work"}
      title="新建需求"
      submitLabel="创建需求"
      error={error}
      choices={
        <div className="flex items-center gap-2">
          <RatingChooser value={rating} onChange={setRating} />
          <Select
            aria-label="执行环境"
            className="w-max max-w-[240px] shrink-0"
            value={backend}
            options={catalogue.backends}
            onValueChange={(value) => setBackend(value as SelectableBackend)}
          />
        </div>
      }
    >
      <DraftFields
        titleRef={titleField}
        title={{ label: "需求标题", placeholder: "你希望完成什么？", value: title, onChange: setTitle }}
        description={{ label: "需求描述", placeholder: "写下要直接执行的指令…", value: description, onChange: setDescription, rows: 4 }}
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
    </CreateDialogFrame>
  );
}
