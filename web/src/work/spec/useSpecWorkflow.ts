// The spec and review steps of a requirement page: generating a spec, reading one, starting a
// review, approving an option, and running the approved plan.
import { useRef, useState } from "react";
import { apiClient } from "../../api";
import { isRecord } from "../../api/json";
import type { WorkRequirement } from "../../stores/workStore";
import { actionError } from "../actionError";
import { storeRequirement } from "../requirement/storeRequirement";
import { approvedPlanText, splitChoiceKey, type ReviewBundle } from "./reviewBundle";
import { REVIEWERS } from "./ReviewSection";
import { specItemOf, type SpecItem } from "./specItems";
import type { SpecPreview } from "./SpecPreviewDialog";
import { cleanSpec } from "./textCleaning";

export interface SpecWorkflowInput {
  requirement: WorkRequirement;
  bundle: ReviewBundle;
  busy: boolean;
  setError: (message: string) => void;
  reloadSpecs: () => Promise<void>;
  loadActivity: () => Promise<void>;
  withSaving: (request: () => Promise<unknown>, fallback: string) => Promise<void>;
  run: (prompt: string) => void;
}

const messageOf = (error: unknown) => (error instanceof Error ? error.message : String(error));
const text = (value: unknown) => (typeof value === "string" ? value : "");

/** The text a plan run sends: the cleaned spec and the approved option, a blank line apart. */
const planPrompt = (spec: string, bundle: ReviewBundle) => [spec, approvedPlanText(bundle)].filter((part) => part.trim() !== "").join("\n\n");

export function useSpecWorkflow({ requirement, bundle, busy, setError, reloadSpecs, loadActivity, withSaving, run }: SpecWorkflowInput) {
  const [generating, setGenerating] = useState(false);
  const [reviewing, setReviewing] = useState(false);
  const [chosenKey, setChosenKey] = useState("");
  const [preview, setPreview] = useState<SpecPreview | null>(null);
  const previewRequest = useRef(0);
  const id = requirement.id;

  const openPreview = async (item: SpecItem) => {
    const mine = ++previewRequest.current;
    setPreview({ item, content: null, error: "" });
    try {
      const content = cleanSpec(await apiClient.fileText(item.path));
      if (mine === previewRequest.current) setPreview({ item, content, error: "" });
    } catch {
      if (mine === previewRequest.current) setPreview({ item, content: null, error: "读取 Spec 文件失败" });
    }
  };

  const closePreview = () => {
    previewRequest.current++;
    setPreview(null);
  };

  const generate = async () => {
    if (generating || busy) return;
    setGenerating(true);
    setError("");
    try {
      const answer = await apiClient.work.generateSpec(id);
      const body = isRecord(answer) ? answer : {};
      storeRequirement(body.requirement);
      await reloadSpecs();
      const spec = specItemOf(body.spec);
      if (spec) void openPreview(spec);
    } catch (failure) {
      setError(actionError(failure, "生成 Spec 失败"));
    } finally {
      void loadActivity();
      setGenerating(false);
    }
  };

  const review = async (backend: string) => {
    if (reviewing) return;
    if (!REVIEWERS.includes(backend)) return setError("请先选择 Codex 或 Claude Code CLI 作为评审环境");
    setReviewing(true);
    setError("");
    setChosenKey("");
    try {
      const answer = await apiClient.work.reviewRequirement(id, backend);
      storeRequirement(isRecord(answer) ? answer.requirement : undefined);
    } catch (failure) {
      setError(actionError(failure, "Review 失败"));
    } finally {
      void loadActivity();
      setReviewing(false);
    }
  };

  const approve = async () => {
    const key = splitChoiceKey(chosenKey);
    if (!key) return;
    setError("");
    await withSaving(() => apiClient.work.approveRequirement(id, key), "确认方案失败");
  };

  const runPlan = async () => {
    const specPath = text(requirement.spec_path);
    if (specPath === "" || busy) return;
    setError("");
    try {
      run(planPrompt(cleanSpec(await apiClient.fileText(specPath)), bundle));
    } catch (failure) {
      setError(`读取已批准的 Spec 失败：${messageOf(failure)}`);
    }
  };

  const runPreview = () => {
    const prompt = planPrompt(preview?.content ?? "", bundle);
    if (prompt === "" || busy) return;
    closePreview();
    run(prompt);
  };

  return { generating, reviewing, chosenKey, setChosenKey, preview, openPreview, closePreview, generate, review, approve, runPlan, runPreview };
}
