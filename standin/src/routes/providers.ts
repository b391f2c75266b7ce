// The model providers with their models, as the Work view's model chooser lists them.

import { GROUPS as MODEL_GROUPS, START as START_MODEL } from "./models";

/** Every provider of the model catalogue with its models; the starting provider is the active one. */
export const providerCatalogue = () =>
  MODEL_GROUPS.map((group) => ({
    id: group.provider,
    name: group.name,
    enabled: true,
    active: group.provider === START_MODEL.provider,
    current_model: group.models[0]?.id ?? "",
    models: group.models.map((model) => model.id),
  }));
