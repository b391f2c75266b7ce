// The requirement's editable properties: the page's own copy, saved field by field.
import { useState } from "react";
import { apiClient } from "../../api";
import { isRecord } from "../../api/json";
import { workStore, type WorkRequirement } from "../../stores/workStore";
import { actionError } from "../actionError";
import { ratingOf, type Rating } from "../labels";
import type { ModelChoice } from "../modelCatalogue";

const text = (value: unknown) => (typeof value === "string" ? value : "");

export function useRequirementFields(requirement: WorkRequirement, onError: (message: string) => void) {
  const [rating, setRating] = useState<Rating>(ratingOf(requirement.rating));
  const [backend, setBackend] = useState(text(requirement.exec_backend) || "korvel");
  const [choice, setChoice] = useState<ModelChoice>({ providerId: text(requirement.provider_id), model: text(requirement.model) });
  const [saving, setSaving] = useState(false);

  const save = async (changes: Record<string, string>) => {
    setSaving(true);
    try {
      const answer = await apiClient.work.updateRequirement(requirement.id, changes);
      if (isRecord(answer) && typeof answer.id === "string") workStore.upsertRequirement(answer as WorkRequirement);
    } catch (failure) {
      onError(actionError(failure, "保存失败"));
    } finally {
      setSaving(false);
    }
  };

  return {
    rating,
    backend,
    choice,
    saving,
    save,
    chooseRating: (value: Rating) => {
      setRating(value);
      void save({ rating: value });
    },
    chooseBackend: (value: string) => {
      setBackend(value);
      void save({ exec_backend: value });
    },
    chooseModel: (value: ModelChoice) => {
      setChoice(value);
      void save({ provider_id: value.providerId, model: value.model });
    },
  };
}
