// The model catalogue of the "korvel" back end: enabled providers with models, the chooser's
// options (value = JSON text of [provider id, model id]) and the default choice.
import { isRecord } from "../api/json";
import type { SelectOption } from "../shared/selectModel";

export interface CatalogueProvider {
  id: string;
  name: string;
  active: boolean;
  currentModel: string;
  models: string[];
}

export interface ModelChoice {
  providerId: string;
  model: string;
}

const textOf = (value: unknown) => (typeof value === "string" ? value : "");

/** The enabled providers that list at least one model; anything unreadable is left out. */
export function catalogueOf(answer: unknown): CatalogueProvider[] {
  if (!Array.isArray(answer)) return [];
  return answer.flatMap((item): CatalogueProvider[] => {
    if (!isRecord(item) || item.enabled !== true || typeof item.id !== "string") return [];
    const models = Array.isArray(item.models) ? item.models.filter((m): m is string => typeof m === "string" && m !== "") : [];
    if (models.length === 0) return [];
    return [{ id: item.id, name: textOf(item.name) || item.id, active: item.active === true, currentModel: textOf(item.current_model), models }];
  });
}

export const modelOptionValue = (choice: ModelChoice) => JSON.stringify([choice.providerId, choice.model]);

/** The choice an option value names, or null for anything but a two-text list. */
export function choiceOfOptionValue(value: string): ModelChoice | null {
  try {
    const parsed: unknown = JSON.parse(value);
    if (Array.isArray(parsed) && parsed.length === 2 && parsed.every((part) => typeof part === "string")) {
      return { providerId: parsed[0] as string, model: parsed[1] as string };
    }
  } catch {
    // Not an option value of ours.
  }
  return null;
}

/** Every model of every provider, grouped by provider name. */
export function modelOptions(catalogue: readonly CatalogueProvider[]): SelectOption[] {
  return catalogue.flatMap((provider) =>
    provider.models.map((model) => ({ value: modelOptionValue({ providerId: provider.id, model }), label: model, group: provider.name })),
  );
}

export const offersChoice = (catalogue: readonly CatalogueProvider[], choice: ModelChoice) =>
  catalogue.some((p) => p.id === choice.providerId && p.models.includes(choice.model));

/** A provider's own default: its current model when it lists it, else its first. */
export function providerDefault(provider: CatalogueProvider): ModelChoice {
  const model = provider.models.includes(provider.currentModel) ? provider.currentModel : (provider.models[0] ?? "");
  return { providerId: provider.id, model };
}

/** The choice as it stands when the catalogue offers it, else the active (or first) provider's default. */
export function defaultChoice(catalogue: readonly CatalogueProvider[], choice: ModelChoice): ModelChoice {
  if (offersChoice(catalogue, choice)) return choice;
  const provider = catalogue.find((p) => p.active) ?? catalogue[0];
  return provider ? providerDefault(provider) : { providerId: "", model: "" };
}
