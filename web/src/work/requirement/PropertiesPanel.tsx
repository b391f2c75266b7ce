import { PanelRightClose } from "lucide-react";
import type { ReactNode } from "react";
import { Button } from "../../shared/Button";
import { Select } from "../../shared/Select";
import type { SelectOption } from "../../shared/selectModel";
import { kindLabel, requirementStatusLabel, type Rating } from "../labels";
import type { CatalogueProvider, ModelChoice } from "../modelCatalogue";
import { ModelChooser } from "../ModelChooser";
import { RatingChooser } from "../RatingChooser";
import type { RunRecord } from "../runEvents";
import { displayTime } from "../timeFormat";
import { RunVersions } from "./RunVersions";

const STATUSES = ["todo", "running", "done", "failed", "cancelled"];

const statusOptions = (current: string): SelectOption[] => {
  const known = STATUSES.map((s) => ({ value: s, label: requirementStatusLabel(s) }));
  return current === "" || STATUSES.includes(current) ? known : [{ value: current, label: current }, ...known];
};

function Row({ label, children }: { label: string; children: ReactNode }) {
  return (
    <div className="flex flex-col gap-1">
      <span className="text-[11px] text-ink-4">{label}</span>
      <div className="text-[12px] text-ink-2">{children}</div>
    </div>
  );
}

export interface PropertiesPanelProps {
  kind: unknown;
  status: string;
  rating: Rating;
  projectName: string;
  backend: string;
  backends: SelectOption[];
  providers: readonly CatalogueProvider[] | null;
  choice: ModelChoice;
  freeModel: string;
  busy: boolean;
  createdAt: string;
  updatedAt: string;
  onStatus: (status: string) => void;
  onRating: (rating: Rating) => void;
  onBackend: (backend: string) => void;
  onModel: (choice: ModelChoice) => void;
  onFreeModel: (model: string) => void;
  /** Null until the runs first answer. */
  workRuns: readonly RunRecord[] | null;
  /** The last failed load of the runs, shown in the activity section. */
  runsError: string;
  onOpenRun: (run: RunRecord) => void;
  onReveal: () => void;
  onClose: () => void;
}

/** The requirement's properties beside its page; each choice is saved at once. */
export function PropertiesPanel(props: PropertiesPanelProps) {
  const provider = props.providers?.find((p) => p.id === props.choice.providerId);
  return (
    <aside aria-label="需求属性" className="hidden w-[232px] shrink-0 flex-col gap-3 overflow-y-auto border-l border-border-hairline p-4 min-[1120px]:flex" data-properties>
      <div className="flex items-center justify-between">
        <h2 className="text-[13px] font-semibold text-ink">属性</h2>
        <Button size="icon" variant="ghost" aria-label="收起属性" title="收起属性" onClick={props.onClose}>
          <PanelRightClose aria-hidden size={13} />
        </Button>
      </div>
      <Row label="类型">{kindLabel(props.kind, "long")}</Row>
      <Row label="状态">
        <Select aria-label="状态" value={props.status} options={statusOptions(props.status)} onValueChange={props.onStatus} />
      </Row>
      <Row label="优先级">
        <RatingChooser value={props.rating} onChange={props.onRating} />
      </Row>
      <Row label="项目">
        <button type="button" title="在文件管理器中打开项目目录" className="truncate hover:text-ink" onClick={props.onReveal}>
          {props.projectName}
        </button>
      </Row>
      <Row label="执行环境">
        <Select aria-label="执行环境" value={props.backend} options={props.backends} onValueChange={props.onBackend} disabled={props.busy} />
      </Row>
      <Row label="执行模型">
        {props.backend === "korvel" ? (
          <>
            <ModelChooser
              providers={props.providers}
              choice={props.choice}
              onChoose={props.onModel}
              disabled={props.busy}
              placeholder={provider ? "选择模型" : "暂无可用模型"}
            />
            {provider && <span className="mt-1 block text-[11px] text-ink-4">{provider.name}</span>}
          </>
        ) : (
          <input
            aria-label="执行模型"
            placeholder="默认"
            defaultValue={props.freeModel}
            disabled={props.busy}
            onBlur={(event) => event.target.value !== props.freeModel && props.onFreeModel(event.target.value)}
            className="w-full rounded-sm border border-border bg-bg-elev px-2 py-1 outline-none focus:border-accent"
          />
        )}
      </Row>
      <Row label="时间">
        <div>创建 {displayTime(props.createdAt)}</div>
        <div>更新 {displayTime(props.updatedAt)}</div>
      </Row>
      <Row label="运行版本">
        <RunVersions runs={props.workRuns} error={props.runsError} onOpen={props.onOpenRun} />
      </Row>
    </aside>
  );
}
