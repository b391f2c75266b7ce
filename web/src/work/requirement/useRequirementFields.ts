// The requirement's editable properties: the page's own copy, saved field by field.
import { useState } from "react";
import { apiClient } from "../../api";
import type { WorkRequirement } from "../../stores/workStore";
import { actionError } from "../actionError";
import { ratingOf, type Rating } from "../labels";
import type { ModelChoice } from "../modelCatalogue";
import { storeRequirement } from "./storeRequirement";

const text = (value: unknown) => (typeof value === "string" ? value : "");

export function useRequirementFields(requirement: WorkRequirement, onError: (message: string) => void) {
  const [rating, setRating] = useState<Rating>(ratingOf(requirement.rating));
  const [backend, setBackend] = useState(text(requirement.exec_backend) || "korvel");
  const [choice, setChoice] = useState<ModelChoice>({ providerId: text(requirement.provider_id), model: text(requirement.model) });
  const [saving, setSaving] = useState(false);

  /** Sends a request that answers the updated record, marking the page as saving meanwhile. */
  const withSaving = async (request: () => Promise<unknown>, fallback: string) => {
    setSaving(true);
    try {
      storeRequirement(await request());
    } catch (failure) {
      onError(actionError(failure, fallback));
    } finally {
      setSaving(false);
    }
  };

  const save = (changes: Record<string, string>) => withSaving(() => apiClient.work.updateRequirement(requirement.id, changes), "保存失败");

  return {
    rating,
    backend,
    choice,
    saving,
    withSaving,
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
