import { isRecord } from "../../api/json";
import { workStore, type WorkRequirement } from "../../stores/workStore";

/** Puts an answered requirement record into the Work store; anything else is left alone. */
export function storeRequirement(value: unknown): void {
  if (isRecord(value) && typeof value.id === "string") workStore.upsertRequirement(value as WorkRequirement);
}
