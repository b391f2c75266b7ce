import type { WorkProject, WorkRequirement } from "../../stores/workStore";

export function RequirementPage({ requirement }: { requirement: WorkRequirement; project: WorkProject }) {
  return <div data-requirement-page={requirement.id} />;
}
