// Work: coding-agent runtimes and agents, projects, requirements, their specs and runs.

import { segment, send, withQuery, type JsonObject } from "./request";
import { plainWrite, read, readField } from "./rules";

const projectPath = (id: string) => `/api/work/projects/${segment(id)}`;
const requirementPath = (id: string) => `/api/work/requirements/${segment(id)}`;
const runPath = (id: string) => `/api/work/runs/${segment(id)}`;

export const work = {
  listRuntimes: () => readField(send("GET", "/api/work/runtimes"), "items"),
  scanRuntimes: () => readField(send("POST", "/api/work/runtimes/scan"), "items"),
  getRuntimeDetail: (id: string) => read(send("GET", `/api/work/runtimes/${segment(id)}/detail`)),
  listAgents: () => readField(send("GET", "/api/work/agents"), "items"),

  listProjects: () => readField(send("GET", "/api/work/projects"), "items"),
  createProject: (record: JsonObject) => read(send("POST", "/api/work/projects", { json: record })),
  updateProject: (id: string, changes: JsonObject) => read(send("PATCH", projectPath(id), { json: changes })),
  deleteProject: (id: string) => plainWrite(send("DELETE", projectPath(id))),

  listRequirements: (project: string) => readField(send("GET", `${projectPath(project)}/requirements`), "items"),
  createRequirement: (project: string, record: JsonObject) =>
    read(send("POST", `${projectPath(project)}/requirements`, { json: record })),
  updateRequirement: (id: string, changes: JsonObject) => read(send("PATCH", requirementPath(id), { json: changes })),
  deleteRequirement: (id: string) => plainWrite(send("DELETE", requirementPath(id))),

  listRequirementSpecs: (id: string) => readField(send("GET", `${requirementPath(id)}/specs`), "items"),
  generateSpec: (id: string) => read(send("POST", `${requirementPath(id)}/spec`, { json: {} })),
  reviewRequirement: (id: string, backend: string) =>
    read(send("POST", `${requirementPath(id)}/review`, { json: { backend } })),
  approveRequirement: (id: string, record: JsonObject) =>
    read(send("POST", `${requirementPath(id)}/approve`, { json: record })),
  /** A spec document's text, read through the file route. */

  listRuns: (id: string) => readField(send("GET", `${requirementPath(id)}/runs`), "items"),
  listActivities: (id: string, run_limit = 20, event_limit = 40) =>
    read(send("GET", withQuery(`${requirementPath(id)}/activities`, { run_limit, event_limit }))),
  /** `limit` is sent only when given, `offset` only when above 0. */
  listRunEvents: (run: string, limit?: number, offset = 0) =>
    read(send("GET", withQuery(`${runPath(run)}/events`, { limit, offset: offset > 0 ? offset : undefined }))),
  cancelRun: (run: string) => readField(send("POST", `${runPath(run)}/cancel`), "run"),
};
