// The agents whose provider and model are the defaults of "agent" requirements.
import { useEffect, useState } from "react";
import { apiClient } from "../../api";
import { isRecord } from "../../api/json";
import { offersChoice, providerDefault, defaultChoice, type CatalogueProvider, type ModelChoice } from "../modelCatalogue";

export interface WorkAgent {
  id: string;
  providerId: string;
  model: string;
}

const text = (value: unknown) => (typeof value === "string" ? value : "");

export const agentsOf = (answer: unknown): WorkAgent[] =>
  Array.isArray(answer)
    ? answer.filter(isRecord).flatMap((a) => (typeof a.id === "string" ? [{ id: a.id, providerId: text(a.provider_id), model: text(a.model) }] : []))
    : [];

/** The agents, asked once per page; a failure leaves none, and null stands for "not answered yet". */
export function useAgents(key: string): WorkAgent[] | null {
  const [agents, setAgents] = useState<WorkAgent[] | null>(null);
  useEffect(() => {
    let current = true;
    void apiClient.work.listAgents().then(agentsOf, () => []).then((list) => current && setAgents(list));
    return () => {
      current = false;
    };
  }, [key]);
  return agents;
}

const NO_CHOICE: ModelChoice = { providerId: "", model: "" };

/**
 * The model a requirement page runs with on the "korvel" back end. A choice the catalogue offers
 * stands; otherwise a "simple" requirement takes the active provider's default, and an "agent"
 * requirement its agent's provider and model (nothing while that agent is not known).
 */
export function pageChoice(catalogue: readonly CatalogueProvider[], choice: ModelChoice, agent: WorkAgent | undefined, isAgent: boolean): ModelChoice {
  if (offersChoice(catalogue, choice)) return choice;
  if (!isAgent) return defaultChoice(catalogue, choice);
  if (!agent) return choice;
  const provider = catalogue.find((p) => p.id === agent.providerId);
  if (!provider) return NO_CHOICE;
  return provider.models.includes(agent.model) ? { providerId: provider.id, model: agent.model } : providerDefault(provider);
}
