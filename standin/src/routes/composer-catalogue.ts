// The chat's context items: the enabled skills, then the SOPs.

import type { SkillRecord } from "./skill-table";

export interface SopRecord {
  name: string;
  title: string;
  description: string;
  path: string;
}

/** The items the chat can refer to: enabled skills, then SOPs. */
export function contextItems(skills: readonly SkillRecord[], sops: readonly SopRecord[]) {
  return [
    ...skills.filter((skill) => skill.enabled).map(({ name, title, description, path, missing }) => ({
      type: "skill" as const,
      name,
      title,
      description,
      path: `${path}/SKILL.md`,
      missing,
    })),
    ...sops.map(({ name, title, description, path }) => ({ type: "sop" as const, name, title, description, path, missing: [] })),
  ];
}
