// The SOPs of the stand-in: Markdown documents that can be read, rewritten and deleted.

import type { SopRecord } from "./composer-catalogue";

const SOPS_DIR = "/home/korvel/.korvel/sops";
const SEED_MTIME = 1_767_225_600; // 2026-01-01 00:00 UTC

interface SopSeed {
  name: string;
  title: string;
  content: string;
}

const SEEDS: readonly SopSeed[] = [
  {
    name: "release",
    title: "发版流程",
    content:
      "# 发版流程\n\n每次发版前的检查清单\n\n| 步骤 | 负责人 |\n|---|---|\n| 冻结分支 | 发布经理 |\n| 跑全量测试 | CI |\n\n- [x] 更新版本号\n- [ ] 写发布说明\n\n```sh\n./scripts/test\n```\n",
  },
  {
    name: "code-review",
    title: "代码评审",
    content: "# 代码评审\n\n评审一次改动的步骤：先读描述，再读测试，最后读实现。~~一次看完~~ 分批看。\n",
  },
  {
    name: "ops/oncall",
    title: "值班手册",
    content: "# 值班手册\n\n告警响应时间不超过 15 分钟。详见 https://wiki.example/oncall\n",
  },
];

interface Sop extends SopSeed {
  mtime: number;
}

/** The first line of text that is not a heading. */
function excerptOf(content: string): string {
  return content.split("\n").find((line) => line.trim() && !line.startsWith("#") && !line.startsWith("|"))?.trim() ?? "";
}

export class SopTable {
  private sops = new Map<string, Sop>();

  constructor() {
    this.reset();
  }

  reset(): void {
    this.sops = new Map(SEEDS.map((seed) => [seed.name, { ...seed, mtime: SEED_MTIME }]));
  }

  /** The list entries, in the table's order. */
  entries() {
    return [...this.sops.values()].map(({ name, title, content, mtime }) => ({
      name,
      title,
      excerpt: excerptOf(content),
      size: Buffer.byteLength(content, "utf8"),
      mtime,
    }));
  }

  /** The SOPs as the chat's context items describe them. */
  records(): SopRecord[] {
    return [...this.sops.values()].map(({ name, title, content }) => ({
      name,
      title,
      description: excerptOf(content),
      path: `${SOPS_DIR}/${name}.md`,
    }));
  }

  document(name: string): { title: string; content: string } | undefined {
    const sop = this.sops.get(name);
    return sop && { title: sop.title, content: sop.content };
  }

  /** Rewrites an SOP; false when there is none of that name. */
  save(name: string, content: string): boolean {
    const sop = this.sops.get(name);
    if (!sop) return false;
    this.sops.set(name, { ...sop, content, mtime: Math.floor(Date.now() / 1000) });
    return true;
  }

  remove(name: string): boolean {
    return this.sops.delete(name);
  }
}
