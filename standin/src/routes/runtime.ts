// The coding-agent runtimes as the scan finds them, and the detail of one: what it is and the
// seeded Work requirements that ran with it.

import { sendError, sendJson } from "../http/json";
import type { Router } from "../http/router";
import { seedProjects, seedRequirements, seedRuns } from "./work-seed";

export const RUNTIMES = [
  { id: "korvel", name: "Korvel CLI", kind: "korvel-cli", builtin: true, enabled: true, local: { installed: true, command: "korvel", version: "1.4.0", path: "/usr/local/bin/korvel", error: "" } },
  { id: "codex-appserver", name: "Codex", kind: "codex-appserver", builtin: false, enabled: true, local: { installed: true, command: "codex app-server", version: "0.46.0", path: "/usr/bin/codex", error: "" } },
  { id: "claude-cli", name: "Claude Code", kind: "claude-cli", builtin: false, enabled: true, local: { installed: false, command: "", version: "", path: "", error: "未找到 claude 命令" } },
];

function tasksOf(runtimeId: string) {
  const projects = seedProjects();
  const runs = seedRuns();
  return seedRequirements()
    .filter((requirement) => requirement.exec_backend === runtimeId)
    .map((requirement) => {
      const own = runs.filter((run) => run.requirement_id === requirement.id);
      return {
        id: requirement.id,
        title: requirement.title,
        project_id: requirement.project_id,
        project_name: projects.find((project) => project.id === requirement.project_id)?.name ?? "",
        run_count: own.length,
        status: requirement.status,
        last_run_at: own[0]?.started_at ?? null,
        updated_at: requirement.updated_at,
      };
    });
}

export function addRuntimeRoutes(router: Router): void {
  router.add("GET", "/api/work/runtimes/{id}/detail", ({ res, params }) => {
    const item = RUNTIMES.find((runtime) => runtime.id === params.id);
    if (!item) return sendError(res, 404, "Runtime 不存在");
    sendJson(res, 200, { item, tasks: tasksOf(item.id) });
  });
}
