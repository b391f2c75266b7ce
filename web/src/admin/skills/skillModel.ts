// The skill records as the list answer gives them, and what the Skills page derives from them.

import { isRecord, textOf as text, textsOf as texts } from "../recordFields";

export interface Skill {
  name: string;
  title: string;
  description: string;
  when_to_use: string;
  enabled: boolean;
  builtin: boolean;
  env_ok: boolean;
  missing: string[];
  requires: { runtimes: string[]; tools: string[] };
  source: string;
  path: string;
}

export type SkillFilter = "all" | "on" | "off";

export const SKILL_FILTERS: ReadonlyArray<{ value: SkillFilter; label: string }> = [
  { value: "all", label: "全部" },
  { value: "on", label: "开启" },
  { value: "off", label: "关闭" },
];

export function readSkills(answer: unknown): Skill[] {
  if (!Array.isArray(answer)) throw new Error("技能列表格式错误");
  return answer.filter(isRecord).map((record) => {
    const requires = isRecord(record.requires) ? record.requires : {};
    return {
      name: text(record.name),
      title: text(record.title),
      description: text(record.description),
      when_to_use: text(record.when_to_use),
      enabled: record.enabled === true,
      builtin: record.builtin === true,
      env_ok: record.env_ok !== false,
      missing: texts(record.missing),
      requires: { runtimes: texts(requires.runtimes), tools: texts(requires.tools) },
      source: text(record.source),
      path: text(record.path),
    };
  });
}

/** The skills the search and the filter let through, in the list's order. */
export function filterSkills(skills: readonly Skill[], search: string, filter: SkillFilter): Skill[] {
  const needle = search.trim().toLowerCase();
  return skills.filter(
    (skill) =>
      (filter === "all" || skill.enabled === (filter === "on")) &&
      (!needle || skill.title.toLowerCase().includes(needle) || skill.description.toLowerCase().includes(needle)),
  );
}

/** The amber pill of a skill whose requirements are not all present, or null. */
export function missingPill(skill: Skill): { text: string; tooltip: string } | null {
  const [first, ...more] = skill.missing;
  if (skill.env_ok || first === undefined) return null;
  return { text: `缺 ${first}${more.length > 0 ? ` +${more.length}` : ""}`, tooltip: `缺少依赖：${skill.missing.join("、")}` };
}

export const deleteQuestion = (skill: Skill) => `确定删除 Skill「${skill.title}」？`;
