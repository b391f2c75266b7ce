// The skills of the stand-in: their records and their folders, whose files live in the file store.

import type { FileStore } from "./file-store";
import { isStorableName } from "./file-names";

export const SKILLS_DIR = "/home/korvel/.korvel/skills";

export interface SkillRecord {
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

export interface SkillSeed {
  name: string;
  title?: string;
  description?: string;
  when_to_use?: string;
  enabled?: boolean;
  builtin?: boolean;
  missing?: string[];
  runtimes?: string[];
  tools?: string[];
  source?: string;
  /** Files other than SKILL.md, by their path inside the folder, with their text. */
  files?: Record<string, string>;
  definition?: string;
}

const SEEDS: readonly SkillSeed[] = [
  {
    name: "pdf",
    title: "PDF 工具箱",
    description: "读取、拆分与合并 PDF 文件",
    when_to_use: "用户给出 PDF 文件并要求提取或整理内容时",
    builtin: true,
    enabled: true,
    runtimes: ["python3"],
    files: { "scripts/run.sh": "#!/bin/sh\necho pdf\n", "references/a.md": "# 参考\n\n页码从 1 开始。\n" },
  },
  { name: "xlsx", title: "表格助手", description: "整理 Excel 表格并生成图表", builtin: true, enabled: true, runtimes: ["python3"], missing: ["python3"] },
  { name: "pptx", title: "演示文稿", description: "", builtin: true, enabled: false },
  {
    name: "report-writer",
    title: '报告助手 "终稿" [v2]',
    description: "把零散笔记写成结构化报告",
    enabled: true,
    source: "https://github.com/korvel-demo/skills/tree/main/report-writer",
  },
  { name: "web-scraper", title: "", description: "抓取网页并整理为表格", runtimes: ["node"], tools: ["git"], missing: ["node", "git"] },
];

function definitionOf(seed: SkillSeed): string {
  return seed.definition ?? `# ${seed.title || seed.name}\n\n${seed.description ?? ""}\n`;
}

export function recordOf(seed: SkillSeed): SkillRecord {
  const missing = seed.missing ?? [];
  return {
    name: seed.name,
    title: seed.title ?? "",
    description: seed.description ?? "",
    when_to_use: seed.when_to_use ?? "",
    enabled: seed.enabled ?? false,
    builtin: seed.builtin ?? false,
    env_ok: missing.length === 0,
    missing,
    requires: { runtimes: seed.runtimes ?? [], tools: seed.tools ?? [] },
    source: seed.source ?? "",
    path: `${SKILLS_DIR}/${seed.name}`,
  };
}

/** A skill's name: what the install dialog's slug rule gives, and a folder name inside the skills folder. */
const SLUG = /^[a-z0-9][a-z0-9_-]{0,39}$/;

export const NAME_INVALID = "标识名称无效";

/** Why a new skill cannot take a name, as the status and text of the refusal. */
export interface NameRefusal {
  status: number;
  error: string;
}

export interface SkillFileEntry {
  name: string;
  path: string;
  rel_path: string;
  is_dir: boolean;
}

export class SkillTable {
  private skills: SkillRecord[] = [];
  private files = new Map<string, string[]>();

  constructor(private readonly store: FileStore) {
    this.reset();
  }

  /** Puts the seed back; runs after the file store's own reset. */
  readonly reset = (): void => {
    this.skills = [];
    this.files.clear();
    for (const seed of SEEDS) this.add(seed);
  };

  list(): readonly SkillRecord[] {
    return this.skills;
  }

  find(name: string): SkillRecord | undefined {
    return this.skills.find((skill) => skill.name === name);
  }

  /**
   * The refusal of a name for a new skill: not a text, not a slug, or taken by an installed skill
   * or one of `alsoTaken` (the names an import installs before it); null when it may be installed.
   */
  refusalOfNewName(name: unknown, alsoTaken: ReadonlySet<string> = new Set()): NameRefusal | null {
    if (typeof name !== "string" || !SLUG.test(name) || !isStorableName(name)) return { status: 422, error: NAME_INVALID };
    if (this.find(name) || alsoTaken.has(name)) return { status: 409, error: "已有同名 Skill" };
    return null;
  }

  /**
   * Adds a new skill unless its name is refused now: an install checks the name again when it
   * stores the skill, so that one created meanwhile (while an import ran) is never replaced.
   */
  install(seed: SkillSeed): { record: SkillRecord } | { refusal: NameRefusal } {
    const refusal = this.refusalOfNewName(seed.name);
    return refusal ? { refusal } : { record: this.add(seed) };
  }

  add(seed: SkillSeed): SkillRecord {
    const record = recordOf(seed);
    this.skills = [...this.skills.filter((skill) => skill.name !== seed.name), record];
    const files = { "SKILL.md": definitionOf(seed), ...seed.files };
    const written = Object.entries(files).filter(([relPath, text]) => this.store.write(`${record.path}/${relPath}`, Buffer.from(text, "utf8")));
    this.files.set(seed.name, written.map(([relPath]) => relPath));
    return record;
  }

  remove(name: string): boolean {
    const before = this.skills.length;
    this.skills = this.skills.filter((skill) => skill.name !== name);
    this.files.delete(name);
    return this.skills.length < before;
  }

  /** The folder's entries: every folder on the way to a file, then the file. */
  entries(skill: SkillRecord): SkillFileEntry[] {
    const entries: SkillFileEntry[] = [];
    const seen = new Set<string>();
    for (const relPath of this.files.get(skill.name) ?? []) {
      const parts = relPath.split("/");
      for (let depth = 1; depth < parts.length; depth++) {
        const folder = parts.slice(0, depth).join("/");
        if (seen.has(folder)) continue;
        seen.add(folder);
        entries.push({ name: parts[depth - 1] ?? folder, path: `${skill.path}/${folder}`, rel_path: folder, is_dir: true });
      }
      entries.push({ name: parts.at(-1) ?? relPath, path: `${skill.path}/${relPath}`, rel_path: relPath, is_dir: false });
    }
    return entries;
  }

  /** Writes a file of the skill's folder; false when the file store refuses its path. */
  writeFile(skill: SkillRecord, relPath: string, text: string): boolean {
    if (!this.store.write(`${skill.path}/${relPath}`, Buffer.from(text, "utf8"))) return false;
    const list = this.files.get(skill.name) ?? [];
    if (!list.includes(relPath)) this.files.set(skill.name, [...list, relPath]);
    return true;
  }
}
