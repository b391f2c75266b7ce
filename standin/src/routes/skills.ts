// The skill routes: the list, switching and deleting, a skill's files, and installing skills
// from an address, an upload or a repository.

import type { StreamSteps } from "../control/stream-steps";
import { readJsonBody } from "../http/body";
import { formFiles, readFormBody, type FormFile } from "../http/form";
import { isRecord, sendError, sendJson, sendText } from "../http/json";
import type { Router } from "../http/router";
import { importEntriesOf, listingOf, playImport } from "./skill-import";
import { previewOf } from "./skill-preview";
import { isStorablePath } from "./file-names";
import type { SkillTable } from "./skill-table";

const texts = (value: unknown): string[] => (Array.isArray(value) ? value.filter((item): item is string => typeof item === "string") : []);
const text = (record: Record<string, unknown>, key: string) => (typeof record[key] === "string" ? (record[key] as string) : "");

export function addSkillRoutes(router: Router, skills: SkillTable, steps: StreamSteps): void {
  router.add("GET", "/api/skills", ({ res }) => sendJson(res, 200, { skills: skills.list() }));

  router.add("GET", "/api/skills/{name}", ({ res, params }) => {
    const skill = skills.find(params.name ?? "");
    if (!skill) return sendError(res, 404, "没有这个 Skill");
    sendJson(res, 200, { ...skill, files: skills.entries(skill) });
  });

  router.add("PATCH", "/api/skills/{name}", async ({ req, res, params }) => {
    const skill = skills.find(params.name ?? "");
    if (!skill) return sendError(res, 404, "没有这个 Skill");
    const body = await readJsonBody(req);
    if (!body.ok) return sendError(res, body.status, body.error);
    const enabled = isRecord(body.value) ? body.value.enabled : undefined;
    if (typeof enabled !== "boolean") return sendError(res, 422, "enabled 须为布尔值");
    skill.enabled = enabled;
    sendJson(res, 200, skill);
  });

  router.add("DELETE", "/api/skills/{name}", ({ res, params }) => {
    if (!skills.remove(params.name ?? "")) return sendError(res, 404, "没有这个 Skill");
    sendJson(res, 200, { ok: true });
  });

  router.add("PUT", "/api/skills/{name}/file", async ({ req, res, params }) => {
    const skill = skills.find(params.name ?? "");
    if (!skill) return sendError(res, 404, "没有这个 Skill");
    const body = await readJsonBody(req);
    if (!body.ok) return sendError(res, body.status, body.error);
    const { rel_path: relPath, content } = isRecord(body.value) ? body.value : {};
    if (typeof relPath !== "string" || typeof content !== "string") return sendError(res, 422, "rel_path 和 content 须为文本");
    if (!skills.writeFile(skill, relPath, content)) return sendError(res, 403, "只能写入 Skill 自己的目录");
    sendJson(res, 200, { ok: true });
  });

  router.add("GET", "/api/skills/github-list", ({ res, url }) => {
    const listing = listingOf(url.searchParams.get("url") ?? "");
    if (typeof listing === "string") return sendText(res, 400, listing);
    sendJson(res, 200, listing);
  });

  router.add("POST", "/api/skills/github-import-stream", async ({ req, res }) => {
    const body = await readJsonBody(req);
    if (!body.ok) return sendText(res, body.status, body.error);
    const items = isRecord(body.value) && Array.isArray(body.value.items) ? body.value.items : null;
    if (!items || items.length === 0) return sendText(res, 422, "没有选择要安装的 skill");
    const entries = importEntriesOf(items, skills);
    if ("refusal" in entries) return sendText(res, entries.refusal.status, entries.refusal.error);
    await playImport(res, entries.entries, skills, steps);
  });

  router.add("GET", "/api/skills/fetch-preview", ({ res, url }) => {
    const address = url.searchParams.get("url") ?? "";
    if (!/^https:\/\//.test(address)) return sendError(res, 422, "地址须以 https:// 开头");
    if (address.includes("missing")) return sendError(res, 404, "文件不存在");
    const title = address.includes("/zh/") ? "网页抓取" : "Web Scraper";
    const content = `# ${title}\n\n抓取网页并整理为表格\n\nrequires: node, git\n`;
    sendJson(res, 200, previewOf(content, address, title));
  });

  router.add("POST", "/api/skills", async ({ req, res }) => {
    const body = await readJsonBody(req);
    if (!body.ok) return sendError(res, body.status, body.error);
    const record = isRecord(body.value) ? body.value : {};
    const installed = skills.install({
      name: text(record, "name"),
      title: text(record, "title"),
      description: text(record, "description"),
      when_to_use: text(record, "when_to_use"),
      runtimes: texts(record.requires_runtimes),
      tools: texts(record.requires_tools),
      source: text(record, "source"),
      definition: text(record, "content"),
    });
    if ("refusal" in installed) return sendError(res, installed.refusal.status, installed.refusal.error);
    sendJson(res, 200, installed.record);
  });

  router.add("POST", "/api/skills/upload", async ({ req, res }) => {
    const form = await readFormBody(req);
    if (!form.ok) return sendError(res, form.status, form.error);
    const [file] = formFiles(form.value, "file");
    if (!file) return sendError(res, 422, "缺少文件");
    sendJson(res, 200, previewOf(await file.text(), "", file.name.replace(/\.md$/i, "")));
  });

  router.add("POST", "/api/skills/upload-bundle", async ({ req, res }) => {
    const form = await readFormBody(req);
    if (!form.ok) return sendError(res, form.status, form.error);
    const bundle = await bundleOf(formFiles(form.value, "files"));
    if (!bundle) return sendError(res, 422, "文件夹根目录需包含 SKILL.md");
    sendJson(res, 200, { ...previewOf(bundle.files["SKILL.md"] ?? "", "", bundle.folder), file_count: Object.keys(bundle.files).length });
  });

  router.add("POST", "/api/skills/install-bundle", async ({ req, res }) => {
    const form = await readFormBody(req);
    if (!form.ok) return sendError(res, form.status, form.error);
    const field = form.value.get("name");
    const name = typeof field === "string" ? field : "";
    const refusal = skills.refusalOfNewName(name);
    if (refusal) return sendError(res, refusal.status, refusal.error);
    const bundle = await bundleOf(formFiles(form.value, "files"));
    if (!bundle) return sendError(res, 422, "文件夹根目录需包含 SKILL.md");
    const { "SKILL.md": definition = "", ...files } = bundle.files;
    const preview = previewOf(definition, "", name);
    const installed = skills.install({ name, title: preview.title, description: preview.description, definition, files });
    if ("refusal" in installed) return sendError(res, installed.refusal.status, installed.refusal.error);
    sendJson(res, 200, installed.record);
  });
}

/** The files of a chosen folder by their path inside it; null without a SKILL.md at its top. */
async function bundleOf(parts: FormFile[]): Promise<{ folder: string; files: Record<string, string> } | null> {
  const files: Record<string, string> = {};
  let folder = "";
  for (const part of parts) {
    const [top, ...rest] = part.name.split("/");
    const relPath = rest.length > 0 ? rest.join("/") : (top ?? "");
    folder = rest.length > 0 ? (top ?? "") : folder;
    if (isStorablePath(relPath)) files[relPath] = await part.text();
  }
  return files["SKILL.md"] === undefined ? null : { folder, files };
}
