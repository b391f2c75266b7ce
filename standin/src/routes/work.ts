// Work projects and their requirements.

import { readJsonBody } from "../http/body";
import { isRecord, sendError, sendJson } from "../http/json";
import type { Router } from "../http/router";
import type { StreamSteps } from "../control/stream-steps";
import type { FileStore } from "./file-store";
import type { Reset } from "./reset";
import { addWorkRunRoutes, type WorkRunTable } from "./work-runs";
import { seedProjects, seedRequirements, type WorkRecord } from "./work-seed";
import { seedAgentRequirements } from "./work-spec-seed";
import { addWorkSpecRoutes } from "./work-specs";

const PROJECT_FIELDS = ["name", "description", "work_dir"] as const;
const REQUIREMENT_FIELDS = [
  "title",
  "description",
  "prompt",
  "rating",
  "exec_backend",
  "provider_id",
  "model",
  "kind",
  "agent_id",
] as const;
const REQUIREMENT_CHANGES = ["title", "description", "status", "rating", "exec_backend", "provider_id", "model"] as const;

/** The text fields of `body` among `fields`. */
function textFields(body: unknown, fields: readonly string[]): Record<string, string> {
  const picked: Record<string, string> = {};
  if (!isRecord(body)) return picked;
  for (const field of fields) {
    const value = body[field];
    if (typeof value === "string") picked[field] = value;
  }
  return picked;
}

export interface WorkTables {
  projects: WorkRecord[];
  requirements: WorkRecord[];
}

const allRequirements = () => [...seedRequirements(), ...seedAgentRequirements()];

export function addWorkRoutes(router: Router, files: FileStore, steps: StreamSteps): Reset {
  const tables: WorkTables = { projects: seedProjects(), requirements: allRequirements() };
  let counter = 0;
  const nextId = (prefix: string) => `${prefix}-${Date.now().toString(36)}-${++counter}`;
  const now = () => new Date().toISOString();
  const project = (id: string | undefined) => tables.projects.find((p) => p.id === id);
  const requirement = (id: string | undefined) => tables.requirements.find((r) => r.id === id);

  router.add("GET", "/api/work/projects", ({ res }) => sendJson(res, 200, { items: tables.projects }));

  router.add("POST", "/api/work/projects", async ({ req, res }) => {
    const body = await readJsonBody(req);
    if (!body.ok) return sendError(res, body.status, body.error);
    const fields = textFields(body.value, PROJECT_FIELDS);
    if (!fields.name?.trim() || !fields.work_dir?.trim()) return sendError(res, 422, "项目名称和目录不能为空");
    const created = { id: nextId("p"), description: "", ...fields, created_at: now() };
    tables.projects.unshift(created);
    sendJson(res, 200, created);
  });

  router.add("PATCH", "/api/work/projects/{id}", async ({ req, res, params }) => {
    const found = project(params.id);
    if (!found) return sendError(res, 404, "项目不存在");
    const body = await readJsonBody(req);
    if (!body.ok) return sendError(res, body.status, body.error);
    const { name } = textFields(body.value, ["name"]);
    if (!name?.trim()) return sendError(res, 422, "项目名称不能为空");
    found.name = name;
    sendJson(res, 200, found);
  });

  router.add("DELETE", "/api/work/projects/{id}", ({ res, params }) => {
    if (!project(params.id)) return sendError(res, 404, "项目不存在");
    tables.projects = tables.projects.filter((p) => p.id !== params.id);
    tables.requirements = tables.requirements.filter((r) => r.project_id !== params.id);
    sendJson(res, 200, { ok: true });
  });

  router.add("GET", "/api/work/projects/{id}/requirements", ({ res, params }) => {
    if (!project(params.id)) return sendError(res, 404, "项目不存在");
    sendJson(res, 200, { items: tables.requirements.filter((r) => r.project_id === params.id) });
  });

  router.add("POST", "/api/work/projects/{id}/requirements", async ({ req, res, params }) => {
    if (!project(params.id)) return sendError(res, 404, "项目不存在");
    const body = await readJsonBody(req);
    if (!body.ok) return sendError(res, body.status, body.error);
    const fields = textFields(body.value, REQUIREMENT_FIELDS);
    if (!fields.title?.trim()) return sendError(res, 422, "需求标题不能为空");
    const stamp = now();
    const created = { id: nextId("r"), project_id: params.id, status: "todo", ...fields, created_at: stamp, updated_at: stamp };
    tables.requirements.unshift(created);
    sendJson(res, 200, created);
  });

  router.add("PATCH", "/api/work/requirements/{id}", async ({ req, res, params }) => {
    const found = requirement(params.id);
    if (!found) return sendError(res, 404, "需求不存在");
    const body = await readJsonBody(req);
    if (!body.ok) return sendError(res, body.status, body.error);
    Object.assign(found, textFields(body.value, REQUIREMENT_CHANGES), { updated_at: now() });
    sendJson(res, 200, found);
  });

  router.add("DELETE", "/api/work/requirements/{id}", ({ res, params }) => {
    if (!requirement(params.id)) return sendError(res, 404, "需求不存在");
    tables.requirements = tables.requirements.filter((r) => r.id !== params.id);
    sendJson(res, 200, { ok: true });
  });

  const runs: WorkRunTable = addWorkRunRoutes(router, {
    requirement,
    setStatus: (id, status) => {
      const found = requirement(id);
      if (!found) return;
      Object.assign(found, { status, updated_at: now(), last_run_at: now() });
      if (found.kind === "agent" && status === "running") found.workflow_stage = "running";
    },
  }, steps);
  const specs = addWorkSpecRoutes(router, files, {
    requirement,
    workDirOf: (found) => String(project(String(found.project_id))?.work_dir ?? ""),
  });

  return () => {
    tables.projects = seedProjects();
    tables.requirements = allRequirements();
    runs.reset();
    specs.reset();
  };
}
