import type { ReactNode } from "react";
import type { SelectOption } from "../../shared/selectModel";
import { text, type RunRecord } from "../runEvents";
import { runRelativeTime } from "../timeFormat";
import { ReviewDecision } from "./ReviewDecision";
import { ReviewSection } from "./ReviewSection";
import type { ReviewBundle } from "./reviewBundle";
import { isConfirmed, offersReview, stageBanner } from "./stage";
import { StageBannerRow } from "./StageBanner";
import type { useSpecWorkflow } from "./useSpecWorkflow";

const FOLLOW_UP_LABELS: Record<string, string> = { completed: "继续修改", failed: "补充要求", cancelled: "补充要求" };

/** "V{n} · {time}": the latest version and when its run finished (else when the requirement last ran). */
function versionLine(runs: readonly RunRecord[], liveVersion: number | null, lastRunAt: string): string {
  const versioned = runs.find((r) => typeof r.revision_number === "number");
  const version = liveVersion ?? (versioned?.revision_number as number | undefined);
  const time = text(versioned?.finished_at) || lastRunAt;
  return [version === undefined ? "" : `V${version}`, time ? runRelativeTime(time, Date.now()) : ""].filter(Boolean).join(" · ");
}

export interface AgentWorkflowProps {
  stage: string;
  specPath: string;
  bundle: ReviewBundle;
  runs: readonly RunRecord[];
  liveVersion: number | null;
  lastRunAt: string;
  backends: readonly SelectOption[];
  backend: string;
  busy: boolean;
  saving: boolean;
  workflow: ReturnType<typeof useSpecWorkflow>;
  /** The spec list, shown below the banner. */
  specList: ReactNode;
  onBackend: (backend: string) => void;
  onFollowUp: () => void;
}

/** The stage banner, the review step and the decision between the proposed options. */
export function AgentWorkflow(props: AgentWorkflowProps) {
  const { stage, bundle, workflow } = props;
  return (
    <>
      <StageBannerRow
        banner={stageBanner(stage, bundle)}
        version={versionLine(props.runs, props.liveVersion, props.lastRunAt)}
        followUp={FOLLOW_UP_LABELS[stage] ?? ""}
        onFollowUp={props.onFollowUp}
      />
      {props.specList}
      {offersReview(stage, props.specPath) && (
        <ReviewSection
          backends={props.backends}
          backend={props.backend}
          reviewing={workflow.reviewing}
          onBackend={props.onBackend}
          onStart={() => void workflow.review(props.backend)}
        />
      )}
      {bundle.reviews.length > 0 && (
        <ReviewDecision
          bundle={bundle}
          confirmed={isConfirmed(stage, bundle)}
          completed={stage === "completed"}
          chosenKey={workflow.chosenKey}
          busy={props.busy}
          saving={props.saving}
          onChoose={workflow.setChosenKey}
          onApprove={() => void workflow.approve()}
          onRunPlan={() => void workflow.runPlan()}
        />
      )}
    </>
  );
}
