import { useEffect, useState } from "react";
import { apiClient } from "../api";
import type { SelectOption } from "../shared/selectModel";
import { availableRuntimes, backendOptions } from "./backendOptions";
import { catalogueOf, type CatalogueProvider } from "./modelCatalogue";

export interface WorkCatalogue {
  /** Null until the first answer. */
  providers: CatalogueProvider[] | null;
  backends: SelectOption[];
}

const NOT_ANSWERED: WorkCatalogue = { providers: null, backends: backendOptions(new Set()) };

/**
 * The model catalogue and the runtime scan, asked again each time `key` changes (while it is
 * not null). The providers are null until the first answer; a failed request leaves an empty
 * catalogue or no usable back end.
 */
export function useWorkCatalogue(key: string | null): WorkCatalogue {
  const [catalogue, setCatalogue] = useState<WorkCatalogue>(NOT_ANSWERED);

  useEffect(() => {
    if (key === null) return;
    let current = true;
    const providers = apiClient.providers.listCatalog().then(catalogueOf, () => []);
    const scan = apiClient.work.scanRuntimes().then(availableRuntimes, () => new Set<string>());
    void Promise.all([providers, scan]).then(([list, available]) => {
      if (current) setCatalogue({ providers: list, backends: backendOptions(available) });
    });
    return () => {
      current = false;
    };
  }, [key]);

  return catalogue;
}
