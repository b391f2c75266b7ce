// The skills and SOPs of the stand-in, as their lists and as the chat's context items.

export interface SkillRecord {
  name: string;
  title: string;
  description: string;
  builtin: boolean;
  enabled: boolean;
  path: string;
  missing: string[];
}

export interface SopRecord {
  name: string;
  title: string;
  description: string;
  path: string;
}

const SKILLS_DIR = "/home/korvel/.korvel/skills";

export const SKILLS: readonly SkillRecord[] = [
  {
    name: "pdf",
    title: "PDF 工具箱",
    description: "读取、拆分与合并 PDF 文件",
    builtin: true,
    enabled: true,
    path: `${SKILLS_DIR}/pdf/SKILL.md`,
    missing: [],
  },
  {
    name: "xlsx",
    title: "表格助手",
    description: "整理 Excel 表格并生成图表",
    builtin: true,
    enabled: true,
    path: `${SKILLS_DIR}/xlsx/SKILL.md`,
    missing: ["python3"],
  },
  {
    name: "report-writer",
    title: '报告助手 "终稿" [v2]',
    description: "把零散笔记写成结构化报告",
    builtin: false,
    enabled: true,
    path: `${SKILLS_DIR}/report-writer/SKILL.md`,
    missing: [],
  },
];

/** The items the chat can refer to: enabled skills, then SOPs. */
export function contextItems(sops: readonly SopRecord[]) {
  return [
    ...SKILLS.filter((skill) => skill.enabled).map(({ name, title, description, path, missing }) => ({
      type: "skill" as const,
      name,
      title,
      description,
      path,
      missing,
    })),
    ...sops.map(({ name, title, description, path }) => ({ type: "sop" as const, name, title, description, path, missing: [] })),
  ];
}
