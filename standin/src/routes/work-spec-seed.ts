// The stand-in's Work spec documents and reviews: what the scripted spec writer and reviewers
// produce, and the seeded ones of the "官网改版" project.

import type { WorkRecord } from "./work-seed";

export interface SpecItem {
  name: string;
  rel_path: string;
  path: string;
}

/** A spec as an agent writes it: a preamble, a thinking block, a draft and the final version. */
export function specText(title: string, description: string, version: number): string {
  return [
    "好的，我先理解需求，然后整理成 Spec。",
    "<think>\n先看看项目结构，再决定拆分方式。\n</think>",
    `# ${title}（草稿）\n\n一些零散想法。`,
    `# ${title} Spec V${version}`,
    `## 1. 背景\n\n${description || title}`,
    "## 2. 目标\n\n- 页面结构清晰\n- 交互一致",
    "## 3. 验收标准\n\n1. 所有页面可以访问\n2. 测试通过",
  ].join("\n\n");
}

export function specItem(workDir: string, requirementId: string, version: number): SpecItem {
  const rel_path = `.korvel/specs/${requirementId}-v${version}.md`;
  return { name: `Spec V${version}`, rel_path, path: `${workDir}/${rel_path}` };
}

const option = (id: string, title: string, summary: string, changes: string[], tradeoffs: string[], recommended: boolean) => ({
  id,
  title,
  summary,
  changes,
  tradeoffs,
  recommended,
});

/** A finished review by `backend` proposing two ways to carry out the spec. */
export function reviewRecord(backend: string, index: number) {
  const label = backend === "claude-cli" ? "Claude Code" : "Codex";
  return {
    id: `rev-${backend}-${index}`,
    provider_id: backend,
    model: backend === "claude-cli" ? "claude-sonnet" : "gpt-5-codex",
    label,
    status: "done",
    duration_ms: 12_400,
    result: {
      verdict: "changes_needed",
      summary: "好的，我来总结。\n\nSpec 可以执行，建议先拆分组件。",
      risks: [{ title: "样式回归", detail: "旧页面依赖全局样式" }, { title: "缺少测试" }],
      options: [
        option("o-split", "拆分组件后重写", "<think>比较两种做法</think>先拆分导航组件，再逐页替换。", ["拆出 NavBar 组件", "逐页替换旧导航"], ["改动文件较多"], true),
        option("o-min", "最小改动", "只修改现有导航的样式。", ["调整 nav.css"], [], false),
      ],
      recommendation: "o-split",
    },
  };
}

const SEED_PROJECT = "p-site";
const SEED_DIR = "/home/user/site";

export const seededSpec = (): SpecItem => specItem(SEED_DIR, "r-nav", 1);

const bundle = () =>
  JSON.stringify({
    version: 2,
    reviews: [reviewRecord("codex-appserver", 1), { id: "rev-claude-cli-1", provider_id: "claude-cli", model: "claude-sonnet", label: "Claude Code", status: "failed", error: "CLI 未登录", duration_ms: 800 }],
    selection: null,
  });

/** Two "agent" requirements: one without a spec yet, one whose review waits for a choice. */
export const seedAgentRequirements = (): WorkRecord[] => [
  {
    id: "r-home",
    project_id: SEED_PROJECT,
    title: "首页改版",
    description: "重新设计首页的首屏",
    prompt: "",
    kind: "agent",
    rating: "high",
    status: "todo",
    exec_backend: "korvel",
    provider_id: "",
    model: "",
    agent_id: "agent-dev",
    workflow_stage: "",
    spec_path: "",
    review_content: "",
    review_model: "",
    created_at: "2026-01-07T08:00:00.000Z",
    updated_at: "2026-01-07T08:00:00.000Z",
  },
  {
    id: "r-nav",
    project_id: SEED_PROJECT,
    title: "导航重做",
    description: "统一全站导航",
    prompt: "",
    kind: "agent",
    rating: "normal",
    status: "todo",
    exec_backend: "codex-appserver",
    provider_id: "",
    model: "",
    agent_id: "agent-dev",
    workflow_stage: "review_ready",
    spec_path: seededSpec().path,
    review_content: bundle(),
    review_model: "",
    created_at: "2026-01-07T09:00:00.000Z",
    updated_at: "2026-01-07T09:30:00.000Z",
  },
];
