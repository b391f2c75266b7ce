// Work projects and their requirements, as the Work store lists them.

import { sendError, sendJson } from "../http/json";
import type { Router } from "../http/router";

const PROJECTS = [
  { id: "p-korvel", name: "Korvel 桌面端", description: "桌面工作台", work_dir: "/home/user/korvel" },
  { id: "p-site", name: "官网改版", description: "", work_dir: "/home/user/site" },
];

const REQUIREMENTS: Record<string, unknown[]> = {
  "p-korvel": [
    {
      id: "r-login",
      project_id: "p-korvel",
      title: "登录页重构",
      description: "拆分表单组件",
      prompt: "拆分表单组件",
      kind: "simple",
      rating: "high",
      status: "todo",
      exec_backend: "korvel",
      created_at: "2026-01-05T08:00:00.000Z",
      updated_at: "2026-01-06T09:30:00.000Z",
    },
  ],
  "p-site": [],
};

export function addWorkRoutes(router: Router): void {
  router.add("GET", "/api/work/projects", ({ res }) => sendJson(res, 200, { items: PROJECTS }));

  router.add("GET", "/api/work/projects/{id}/requirements", ({ res, params }) => {
    const items = REQUIREMENTS[params.id ?? ""];
    if (!items) return sendError(res, 404, "项目不存在");
    sendJson(res, 200, { items });
  });
}
