// The spec and review steps of "agent" requirements: writing a spec into the project, the
// read-only reviews, and approving one of their options.

import { readJsonBody } from "../http/body";
import { isRecord, sendError, sendJson } from "../http/json";
import type { Router } from "../http/router";
import type { FileStore } from "./file-store";
import { reviewRecord, seededSpec, specItem, specText, type SpecItem } from "./work-spec-seed";
import type { WorkRecord } from "./work-seed";

const REVIEWERS = ["codex-appserver", "claude-cli"];

export interface WorkSpecHooks {
  requirement(id: string | undefined): WorkRecord | undefined;
  workDirOf(requirement: WorkRecord): string;
}

export interface WorkSpecTable {
  reset(): void;
}

const text = (value: unknown) => (typeof value === "string" ? value : "");

function parsedBundle(content: string): { reviews: Record<string, unknown>[] } {
  try {
    const parsed: unknown = JSON.parse(content);
    if (isRecord(parsed) && Array.isArray(parsed.reviews)) return { reviews: parsed.reviews.filter(isRecord) };
  } catch {
    // An older or empty review result starts a new bundle.
  }
  return { reviews: [] };
}

export function addWorkSpecRoutes(router: Router, files: FileStore, hooks: WorkSpecHooks): WorkSpecTable {
  let specs = new Map<string, SpecItem[]>();
  const seed = () => {
    const spec = seededSpec();
    specs = new Map([["r-nav", [spec]]]);
    files.put(spec.path, specText("导航重做", "统一全站导航", 1));
  };
  seed();
  const touch = (found: WorkRecord, fields: Record<string, unknown>) => Object.assign(found, fields, { updated_at: new Date().toISOString() });

  router.add("GET", "/api/work/requirements/{id}/specs", ({ res, params }) => {
    if (!hooks.requirement(params.id)) return sendError(res, 404, "需求不存在");
    sendJson(res, 200, { items: specs.get(params.id ?? "") ?? [] });
  });

  router.add("POST", "/api/work/requirements/{id}/spec", ({ res, params }) => {
    const found = hooks.requirement(params.id);
    if (!found) return sendError(res, 404, "需求不存在");
    const list = specs.get(found.id) ?? [];
    const spec = specItem(hooks.workDirOf(found), found.id, list.length + 1);
    files.put(spec.path, specText(text(found.title), text(found.description), list.length + 1));
    specs.set(found.id, [spec, ...list]);
    touch(found, { workflow_stage: "spec_ready", spec_path: spec.path, review_content: "" });
    sendJson(res, 200, { requirement: found, spec });
  });

  router.add("POST", "/api/work/requirements/{id}/review", async ({ req, res, params }) => {
    const found = hooks.requirement(params.id);
    if (!found) return sendError(res, 404, "需求不存在");
    const body = await readJsonBody(req);
    if (!body.ok) return sendError(res, body.status, body.error);
    const backend = isRecord(body.value) ? text(body.value.backend) : "";
    if (!REVIEWERS.includes(backend)) return sendError(res, 422, "评审环境须为 codex-appserver 或 claude-cli");
    if (!text(found.spec_path)) return sendError(res, 409, "请先生成 Spec");
    const { reviews } = parsedBundle(text(found.review_content));
    const review_content = JSON.stringify({ version: 2, reviews: [...reviews, reviewRecord(backend, reviews.length + 1)], selection: null });
    touch(found, { workflow_stage: "review_ready", review_content });
    sendJson(res, 200, { requirement: found });
  });

  router.add("POST", "/api/work/requirements/{id}/approve", async ({ req, res, params }) => {
    const found = hooks.requirement(params.id);
    if (!found) return sendError(res, 404, "需求不存在");
    const body = await readJsonBody(req);
    if (!body.ok) return sendError(res, body.status, body.error);
    const request = isRecord(body.value) ? body.value : {};
    const [review_id, option_id] = [text(request.review_id), text(request.option_id)];
    const { reviews } = parsedBundle(text(found.review_content));
    const review = reviews.find((r) => r.id === review_id);
    const options = isRecord(review?.result) && Array.isArray(review.result.options) ? review.result.options.filter(isRecord) : [];
    const option = options.find((o) => o.id === option_id);
    if (!option) return sendError(res, 422, "没有这个方案");
    const review_content = JSON.stringify({ version: 2, reviews, selection: { review_id, option_id, option: { ...option } } });
    touch(found, { workflow_stage: "approved", review_content });
    sendJson(res, 200, found);
  });

  return { reset: seed };
}
