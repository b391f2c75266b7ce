// The goal a "/goal" text describes: free lines give the title, labelled lines
// ("验收：…", "约束：…", "Scope: …") open sections for criteria, constraints,
// scope and stop conditions.

import type { Goal } from "../../stores/goalRecord";

type Bucket = "criteria" | "constraints" | "scope" | "stop";

const BUCKETS: ReadonlyArray<readonly [Bucket, readonly string[]]> = [
  ["criteria", ["验证", "成功标准", "验收标准", "验收", "完成条件"]],
  ["constraints", ["约束", "限制", "边界", "迭代策略", "策略"]],
  ["scope", ["范围", "scope", "Scope"]],
  ["stop", ["停止条件", "暂停条件", "暂停"]],
];

export const DEFAULT_CRITERION = "达成目标描述中的全部要求（含其中列出的验证/完成条件）";
const TITLE_LIMIT = 80;

interface Section {
  bucket: Bucket;
  keyword: string;
  lines: string[];
}

function labelOf(line: string): { bucket: Bucket; keyword: string; rest: string } | null {
  const start = line.trimStart();
  for (const [bucket, keywords] of BUCKETS) {
    for (const keyword of keywords) {
      if (!start.startsWith(keyword)) continue;
      const after = start.slice(keyword.length).trimStart();
      if (after.startsWith(":") || after.startsWith("：")) return { bucket, keyword, rest: after.slice(1) };
    }
  }
  return null;
}

/** The goal of the text after "/goal", with status "intake". */
export function parseGoal(text: string): Goal {
  const whole = text.trim();
  const free: string[] = [];
  const sections: Section[] = [];
  for (const line of whole.split("\n")) {
    const label = labelOf(line);
    if (label) {
      sections.push({ bucket: label.bucket, keyword: label.keyword, lines: label.rest.trim() === "" ? [] : [label.rest] });
    } else {
      (sections[sections.length - 1]?.lines ?? free).push(line);
    }
  }
  const texts: Record<Bucket, string[]> = { criteria: [], constraints: [], scope: [], stop: [] };
  for (const section of sections) {
    const body = section.lines.join("\n").trim();
    if (body === "") continue;
    const labelled = section.bucket === "criteria" || section.bucket === "constraints";
    texts[section.bucket].push(labelled ? `${section.keyword}：${body}` : body);
  }
  const criteria = texts.criteria.map((criterion) => ({ text: criterion, status: "pending" as const, evidence: "" }));
  const title = free.join("\n").trim();
  return {
    title: title !== "" ? title : whole.slice(0, TITLE_LIMIT),
    scope: texts.scope.join("\n"),
    constraints: texts.constraints.join("\n"),
    stop_conditions: texts.stop.join("\n"),
    criteria: criteria.length > 0 ? criteria : [{ text: DEFAULT_CRITERION, status: "pending", evidence: "" }],
    status: "intake",
  };
}
