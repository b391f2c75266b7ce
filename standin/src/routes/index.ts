import type { Router } from "../http/router";
import { addHealthRoutes } from "./health";
import type { Reset } from "./reset";
import { addSettingsRoutes } from "./settings";

/** Adds every /api/ route; returns one reset for all of their data. */
export function addApiRoutes(router: Router): Reset {
  addHealthRoutes(router);
  const resets = [addSettingsRoutes(router)];
  return () => resets.forEach((reset) => reset());
}
