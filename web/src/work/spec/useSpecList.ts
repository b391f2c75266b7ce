import { useCallback, useEffect, useState } from "react";
import { apiClient } from "../../api";
import { specItemsOf, type SpecItem } from "./specItems";

/** A requirement's spec documents, loaded on entry and on request; a failure leaves none. */
export function useSpecList(requirementId: string) {
  const [specs, setSpecs] = useState<SpecItem[]>([]);
  const [loading, setLoading] = useState(false);

  const reload = useCallback(async () => {
    setLoading(true);
    try {
      setSpecs(specItemsOf(await apiClient.work.listRequirementSpecs(requirementId)));
    } catch {
      setSpecs([]);
    } finally {
      setLoading(false);
    }
  }, [requirementId]);

  useEffect(() => {
    void reload();
  }, [reload]);

  return { specs, loading, reload };
}
