import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { apiClient } from "./client";
import { loadContextItems } from "./contextItems";
import { streamChat, streamPolish, streamScheduleRun, streamThreadReconnect, streamWorkEvents } from "./streams";
import { jsonAnswer, stubFetch, type RecordedRequest } from "./testing/fetchStub";

const signal = new AbortController().signal;
const noEvents = () => {};

function fileAt(name: string, relativePath?: string): File {
  const file = new File(["x"], name);
  if (relativePath !== undefined) Object.defineProperty(file, "webkitRelativePath", { value: relativePath });
  return file;
}
const bundle = [fileAt("SKILL.md", "demo/SKILL.md"), fileAt("notes.txt", "")];

interface Route {
  name: string;
  call: () => unknown;
  method: string;
  url: string;
  json?: unknown;
  /** Entries of a multipart body: [field, value text or file name]. */
  form?: Array<[string, string]>;
  accept?: string;
  cache?: RequestCache;
  signal?: AbortSignal;
}

const SSE = "text/event-stream";
const c = apiClient;

const routes: Route[] = [
  // Conversations
  { name: "listThreadsPage()", call: () => c.listThreadsPage(), method: "GET", url: "/api/threads?limit=15" },
  { name: "listThreadsPage with cursor", call: () => c.listThreadsPage(40, "c 2/x"), method: "GET", url: "/api/threads?limit=40&cursor=c+2%2Fx" },
  { name: "listThreadsPage with null cursor", call: () => c.listThreadsPage(15, null), method: "GET", url: "/api/threads?limit=15" },
  { name: "createThread()", call: () => c.createThread(), method: "POST", url: "/api/threads", json: { title: "新对话", bound_skill: "", work_dir: "", parent_id: null } },
  { name: "createThread(all)", call: () => c.createThread("公众号写作: 新推文", "wechat_writer", "/w", "p1"), method: "POST", url: "/api/threads", json: { title: "公众号写作: 新推文", bound_skill: "wechat_writer", work_dir: "/w", parent_id: "p1" } },
  { name: "updateThread", call: () => c.updateThread("a/b", { pinned: true }), method: "PATCH", url: "/api/threads/a%2Fb", json: { pinned: true } },
  { name: "deleteThread", call: () => c.deleteThread("t1"), method: "DELETE", url: "/api/threads/t1" },
  { name: "getMessagesPage()", call: () => c.getMessagesPage("t1"), method: "GET", url: "/api/threads/t1/messages?limit=24&offset=0" },
  { name: "getMessagesPage(limit, offset)", call: () => c.getMessagesPage("t1", 10, 48), method: "GET", url: "/api/threads/t1/messages?limit=10&offset=48" },
  { name: "getThreadTrace", call: () => c.getThreadTrace("t1"), method: "GET", url: "/api/threads/t1/trace?include_events=false" },
  { name: "getThreadStatus", call: () => c.getThreadStatus("t 1"), method: "GET", url: "/api/threads/t%201/status" },
  { name: "getWorkdir", call: () => c.getWorkdir("t1"), method: "GET", url: "/api/threads/t1/workdir" },
  { name: "setWorkdir", call: () => c.setWorkdir("t1", "/w"), method: "PUT", url: "/api/threads/t1/workdir", json: { path: "/w" } },
  { name: "getActiveThreadIds", call: () => c.getActiveThreadIds(), method: "GET", url: "/api/active-threads" },
  { name: "cancel", call: () => c.cancel("t1"), method: "POST", url: "/api/threads/t1/cancel" },
  { name: "reply", call: () => c.reply("t1", "是"), method: "POST", url: "/api/reply", json: { thread_id: "t1", answer: "是" } },
  { name: "reset", call: () => c.reset("t1"), method: "POST", url: "/api/reset", json: { thread_id: "t1" } },
  { name: "goal.get", call: () => c.goal.get("t1"), method: "GET", url: "/api/threads/t1/goal" },
  { name: "goal.put", call: () => c.goal.put("t1", { title: "g", status: "active" }), method: "PUT", url: "/api/threads/t1/goal", json: { title: "g", status: "active" } },
  { name: "goal.remove", call: () => c.goal.remove("t1"), method: "DELETE", url: "/api/threads/t1/goal" },
  // Models, tools, environment, memory
  { name: "getModels", call: () => c.getModels(), method: "GET", url: "/api/models" },
  { name: "setModel", call: () => c.setModel("m1", "p1"), method: "POST", url: "/api/model", json: { model: "m1", provider: "p1" } },
  { name: "getTools", call: () => c.getTools(), method: "GET", url: "/api/tools" },
  { name: "getEnvInfo()", call: () => c.getEnvInfo(), method: "GET", url: "/api/env" },
  { name: "getEnvInfo(false)", call: () => c.getEnvInfo(false), method: "GET", url: "/api/env" },
  { name: "getEnvInfo(true)", call: () => c.getEnvInfo(true), method: "GET", url: "/api/env?refresh=true" },
  { name: "subscription.activeUsage", call: () => c.subscription.activeUsage(), method: "GET", url: "/api/subscription/active-usage" },
  { name: "getMemory()", call: () => c.getMemory(), method: "GET", url: "/api/memory" },
  { name: "getMemory(thread)", call: () => c.getMemory("t1"), method: "GET", url: "/api/memory?thread_id=t1" },
  { name: "saveWorkingMemory", call: () => c.saveWorkingMemory("记住", "t1"), method: "PUT", url: "/api/memory/working", json: { content: "记住", thread_id: "t1" } },
  { name: "memories.read", call: () => c.memories.read("m 1"), method: "GET", url: "/api/memories/m%201" },
  { name: "memories.remove", call: () => c.memories.remove("m1"), method: "DELETE", url: "/api/memories/m1" },
  // Files and infographics
  { name: "fsDefaultRoot", call: () => c.fsDefaultRoot(), method: "GET", url: "/api/fs/default-root" },
  { name: "fsList()", call: () => c.fsList("/w a"), method: "GET", url: "/api/fs/list?path=%2Fw+a&show_hidden=false" },
  { name: "fsList(hidden)", call: () => c.fsList("~", true), method: "GET", url: "/api/fs/list?path=%7E&show_hidden=true" },
  { name: "fsSearch", call: () => c.fsSearch("/w", "a&b", undefined, signal), method: "GET", url: "/api/fs/search?root=%2Fw&q=a%26b&limit=50", signal },
  { name: "fsSearch(limit)", call: () => c.fsSearch("/w", "", 5), method: "GET", url: "/api/fs/search?root=%2Fw&q=&limit=5" },
  { name: "fileText", call: () => c.fileText("/w/a b.md"), method: "GET", url: "/api/files?path=%2Fw%2Fa+b.md", cache: "no-store" },
  { name: "fileSize", call: () => c.fileSize("/w/a.md", signal), method: "HEAD", url: "/api/files?path=%2Fw%2Fa.md", signal },
  { name: "fsWrite", call: () => c.fsWrite("/w/a.md", "# A"), method: "PUT", url: "/api/fs/write", json: { path: "/w/a.md", content: "# A" } },
  { name: "fsReveal", call: () => c.fsReveal("/w"), method: "POST", url: "/api/fs/reveal", json: { path: "/w" } },
  { name: "fsWriteDataUrl", call: () => c.fsWriteDataUrl("/w/a.png", "data:image/png;base64,AA=="), method: "PUT", url: "/api/fs/write-data-url", json: { path: "/w/a.png", data_url: "data:image/png;base64,AA==" } },
  { name: "getInfographicResource", call: () => c.getInfographicResource("icon", "a&b"), method: "GET", url: "/api/infographic/resource?kind=icon&id=a%26b" },
  { name: "createInfographicPreview", call: () => c.createInfographicPreview({ syntax: "s", theme: "dark", title: "t" }), method: "POST", url: "/api/infographic/preview", json: { syntax: "s", theme: "dark", title: "t" } },
  { name: "getInfographicPreviewData", call: () => c.getInfographicPreviewData("tok/1"), method: "GET", url: "/api/infographic/preview/tok%2F1/data" },
  // Article writing
  { name: "wechat.getState", call: () => c.wechat.getState("t1"), method: "GET", url: "/api/wechat/t1/state" },
  { name: "wechat.putState", call: () => c.wechat.putState("t1", '{"cards":{}}'), method: "PUT", url: "/api/wechat/t1/state", json: { state: '{"cards":{}}' } },
  { name: "wechat.imageModels", call: () => c.wechat.imageModels(), method: "GET", url: "/api/wechat/image-models" },
  { name: "wechat.generateImage()", call: () => c.wechat.generateImage("猫", "m1"), method: "POST", url: "/api/wechat/generate-image", json: { prompt: "猫", model: "m1", size: "" } },
  { name: "wechat.generateImage(size)", call: () => c.wechat.generateImage("猫", "m1", "2048x2048"), method: "POST", url: "/api/wechat/generate-image", json: { prompt: "猫", model: "m1", size: "2048x2048" } },
  { name: "wechat.deleteImage", call: () => c.wechat.deleteImage("/img/a.png"), method: "POST", url: "/api/wechat/delete-image", json: { path: "/img/a.png" } },
  // Model providers and sign-in
  { name: "providers.listSummary", call: () => c.providers.listSummary(), method: "GET", url: "/api/providers?view=summary" },
  { name: "providers.listCatalog", call: () => c.providers.listCatalog(), method: "GET", url: "/api/providers?view=models" },
  { name: "providers.detail", call: () => c.providers.detail("p/1"), method: "GET", url: "/api/providers/p%2F1" },
  { name: "providers.credential", call: () => c.providers.credential("p1"), method: "POST", url: "/api/providers/p1/credential", cache: "no-store" },
  { name: "providers.save", call: () => c.providers.save("p1", { api_key: "k" }), method: "PUT", url: "/api/providers/p1", json: { api_key: "k" } },
  { name: "providers.enable", call: () => c.providers.enable("p1", false), method: "POST", url: "/api/providers/p1/enable", json: { enabled: false } },
  { name: "providers.setProxyMode", call: () => c.providers.setProxyMode("p1", "system"), method: "POST", url: "/api/providers/p1/proxy", json: { proxy_mode: "system" } },
  { name: "providers.refreshModels", call: () => c.providers.refreshModels("p1"), method: "POST", url: "/api/providers/p1/refresh-models" },
  { name: "providers.create", call: () => c.providers.create({ name: "n" }), method: "POST", url: "/api/providers", json: { name: "n" } },
  { name: "providers.remove", call: () => c.providers.remove("p1"), method: "DELETE", url: "/api/providers/p1" },
  { name: "providers.addModel", call: () => c.providers.addModel("p1", "m1"), method: "POST", url: "/api/providers/p1/models", json: { model: "m1" } },
  { name: "providers.removeModel", call: () => c.providers.removeModel("p1", "m1"), method: "POST", url: "/api/providers/p1/models/remove", json: { model: "m1" } },
  { name: "providers.setModelConfig", call: () => c.providers.setModelConfig("p1", "m1", { multimodal: true, context_window: 8000 }), method: "POST", url: "/api/providers/p1/models/config", json: { model: "m1", multimodal: true, context_window: 8000 } },
  { name: "oauth.status (provider not encoded)", call: () => c.oauth("acme/x").status(), method: "GET", url: "/api/oauth/acme/x/status" },
  { name: "oauth.login", call: () => c.oauth("acme").login(), method: "POST", url: "/api/oauth/acme/login" },
  { name: "oauth.refreshModels", call: () => c.oauth("acme").refreshModels(), method: "POST", url: "/api/oauth/acme/refresh-models" },
  { name: "oauth.usage", call: () => c.oauth("acme").usage(), method: "GET", url: "/api/oauth/acme/usage" },
  { name: "oauth.logout", call: () => c.oauth("acme").logout(), method: "POST", url: "/api/oauth/acme/logout" },
  // SOPs and skills
  { name: "sops.list", call: () => c.sops.list(), method: "GET", url: "/api/sops" },
  { name: "sops.read", call: () => c.sops.read("发布 流程"), method: "GET", url: "/api/sops/%E5%8F%91%E5%B8%83%20%E6%B5%81%E7%A8%8B" },
  { name: "sops.save", call: () => c.sops.save("s1", "# S"), method: "PUT", url: "/api/sops/s1", json: { content: "# S" } },
  { name: "sops.remove", call: () => c.sops.remove("s1"), method: "DELETE", url: "/api/sops/s1" },
  { name: "skills.list", call: () => c.skills.list(), method: "GET", url: "/api/skills" },
  { name: "skills.get", call: () => c.skills.get("k1"), method: "GET", url: "/api/skills/k1" },
  { name: "skills.fetchPreview", call: () => c.skills.fetchPreview("https://h.test/a?b=1"), method: "GET", url: "/api/skills/fetch-preview?url=https%3A%2F%2Fh.test%2Fa%3Fb%3D1" },
  { name: "skills.install", call: () => c.skills.install({ url: "u" }), method: "POST", url: "/api/skills", json: { url: "u" } },
  { name: "skills.upload", call: () => c.skills.upload(fileAt("skill.md")), method: "POST", url: "/api/skills/upload", form: [["file", "skill.md"]] },
  { name: "skills.uploadBundle", call: () => c.skills.uploadBundle(bundle), method: "POST", url: "/api/skills/upload-bundle", form: [["files", "demo/SKILL.md"], ["files", "notes.txt"]] },
  { name: "skills.installBundle", call: () => c.skills.installBundle("demo", bundle), method: "POST", url: "/api/skills/install-bundle", form: [["name", "demo"], ["files", "demo/SKILL.md"], ["files", "notes.txt"]] },
  { name: "skills.patch", call: () => c.skills.patch("k1", { enabled: false }), method: "PATCH", url: "/api/skills/k1", json: { enabled: false } },
  { name: "skills.remove", call: () => c.skills.remove("k1"), method: "DELETE", url: "/api/skills/k1" },
  { name: "skills.saveFile", call: () => c.skills.saveFile("k1", "docs/a.md", "A"), method: "PUT", url: "/api/skills/k1/file", json: { rel_path: "docs/a.md", content: "A" } },
  { name: "skills.githubList", call: () => c.skills.githubList("https://h.test/r"), method: "GET", url: "/api/skills/github-list?url=https%3A%2F%2Fh.test%2Fr" },
  { name: "skills.githubImportStream", call: () => c.skills.githubImportStream([{ name: "a" }], noEvents, signal), method: "POST", url: "/api/skills/github-import-stream", json: { items: [{ name: "a" }] }, accept: SSE, signal },
  // Browser
  { name: "browser.getConfig", call: () => c.browser.getConfig(), method: "GET", url: "/api/browser/config" },
  { name: "browser.saveConfig", call: () => c.browser.saveConfig({ enabled: true, port: 9222 }), method: "PUT", url: "/api/browser/config", json: { enabled: true, port: 9222 } },
  { name: "browser.getStatus", call: () => c.browser.getStatus(), method: "GET", url: "/api/browser/status" },
  { name: "browser.launch()", call: () => c.browser.launch(), method: "POST", url: "/api/browser/launch?sync=false" },
  { name: "browser.launch(true)", call: () => c.browser.launch(true), method: "POST", url: "/api/browser/launch?sync=true" },
  // Schedules, notifications, webhooks, channels
  { name: "listSchedules", call: () => c.listSchedules(), method: "GET", url: "/api/schedules" },
  { name: "createSchedule", call: () => c.createSchedule({ name: "n", type: "agent" }), method: "POST", url: "/api/schedules", json: { name: "n", type: "agent" } },
  { name: "updateSchedule", call: () => c.updateSchedule("s1", { name: "n" }), method: "PUT", url: "/api/schedules/s1", json: { name: "n" } },
  { name: "deleteSchedule", call: () => c.deleteSchedule("s1"), method: "DELETE", url: "/api/schedules/s1" },
  { name: "toggleSchedule", call: () => c.toggleSchedule("s1"), method: "POST", url: "/api/schedules/s1/toggle" },
  { name: "listScheduleRuns", call: () => c.listScheduleRuns("s1"), method: "GET", url: "/api/schedules/s1/runs" },
  { name: "previewSchedule", call: () => c.previewSchedule("cron", { expr: "0 9 * * *" }), method: "POST", url: "/api/schedules/preview", json: { trigger_type: "cron", trigger_config: { expr: "0 9 * * *" } } },
  { name: "testWebhook", call: () => c.testWebhook({ url: "u" }), method: "POST", url: "/api/notify/test", json: { url: "u" } },
  { name: "webhooks.list", call: () => c.webhooks.list(), method: "GET", url: "/api/webhooks" },
  { name: "webhooks.create", call: () => c.webhooks.create({ name: "w" }), method: "POST", url: "/api/webhooks", json: { name: "w" } },
  { name: "webhooks.update", call: () => c.webhooks.update("w1", { name: "w" }), method: "PUT", url: "/api/webhooks/w1", json: { name: "w" } },
  { name: "webhooks.delete", call: () => c.webhooks.delete("w1"), method: "DELETE", url: "/api/webhooks/w1" },
  { name: "channels.list", call: () => c.channels.list(), method: "GET", url: "/api/channels" },
  { name: "channels.create", call: () => c.channels.create({ type: "wechat" }), method: "POST", url: "/api/channels", json: { type: "wechat" } },
  { name: "channels.toggle", call: () => c.channels.toggle("ch1"), method: "POST", url: "/api/channels/ch1/toggle" },
  { name: "channels.delete", call: () => c.channels.delete("ch1"), method: "DELETE", url: "/api/channels/ch1" },
  // MCP servers
  { name: "mcp.list", call: () => c.mcp.list(), method: "GET", url: "/api/mcp/servers" },
  { name: "mcp.create", call: () => c.mcp.create({ name: "m", enabled: true }), method: "POST", url: "/api/mcp/servers", json: { name: "m", enabled: true } },
  { name: "mcp.importConfig()", call: () => c.mcp.importConfig({ mcpServers: {} }), method: "POST", url: "/api/mcp/import", json: { config: { mcpServers: {} }, trusted: false } },
  { name: "mcp.importConfig(trusted)", call: () => c.mcp.importConfig({}, true), method: "POST", url: "/api/mcp/import", json: { config: {}, trusted: true } },
  { name: "mcp.update", call: () => c.mcp.update("m1", { name: "m" }), method: "PUT", url: "/api/mcp/servers/m1", json: { name: "m" } },
  { name: "mcp.setEnabled", call: () => c.mcp.setEnabled("m1", true), method: "POST", url: "/api/mcp/servers/m1/enable", json: { value: true } },
  { name: "mcp.setTrusted", call: () => c.mcp.setTrusted("m1", false), method: "POST", url: "/api/mcp/servers/m1/trusted", json: { value: false } },
  { name: "mcp.delete", call: () => c.mcp.delete("m1"), method: "DELETE", url: "/api/mcp/servers/m1" },
  { name: "mcp.reconnect", call: () => c.mcp.reconnect(), method: "POST", url: "/api/mcp/reconnect" },
  // Work
  { name: "work.listRuntimes", call: () => c.work.listRuntimes(), method: "GET", url: "/api/work/runtimes" },
  { name: "work.scanRuntimes", call: () => c.work.scanRuntimes(), method: "POST", url: "/api/work/runtimes/scan" },
  { name: "work.getRuntimeDetail", call: () => c.work.getRuntimeDetail("codex"), method: "GET", url: "/api/work/runtimes/codex/detail" },
  { name: "work.listAgents", call: () => c.work.listAgents(), method: "GET", url: "/api/work/agents" },
  { name: "work.listProjects", call: () => c.work.listProjects(), method: "GET", url: "/api/work/projects" },
  { name: "work.createProject", call: () => c.work.createProject({ name: "p" }), method: "POST", url: "/api/work/projects", json: { name: "p" } },
  { name: "work.updateProject", call: () => c.work.updateProject("p1", { name: "q" }), method: "PATCH", url: "/api/work/projects/p1", json: { name: "q" } },
  { name: "work.deleteProject", call: () => c.work.deleteProject("p1"), method: "DELETE", url: "/api/work/projects/p1" },
  { name: "work.listRequirements", call: () => c.work.listRequirements("p1"), method: "GET", url: "/api/work/projects/p1/requirements" },
  { name: "work.createRequirement", call: () => c.work.createRequirement("p1", { title: "r" }), method: "POST", url: "/api/work/projects/p1/requirements", json: { title: "r" } },
  { name: "work.updateRequirement", call: () => c.work.updateRequirement("r1", { status: "todo" }), method: "PATCH", url: "/api/work/requirements/r1", json: { status: "todo" } },
  { name: "work.deleteRequirement", call: () => c.work.deleteRequirement("r1"), method: "DELETE", url: "/api/work/requirements/r1" },
  { name: "work.listRequirementSpecs", call: () => c.work.listRequirementSpecs("r1"), method: "GET", url: "/api/work/requirements/r1/specs" },
  { name: "work.generateSpec", call: () => c.work.generateSpec("r1"), method: "POST", url: "/api/work/requirements/r1/spec", json: {} },
  { name: "work.reviewRequirement", call: () => c.work.reviewRequirement("r1", "claude-cli"), method: "POST", url: "/api/work/requirements/r1/review", json: { backend: "claude-cli" } },
  { name: "work.approveRequirement", call: () => c.work.approveRequirement("r1", { review_id: "a", option_id: "b" }), method: "POST", url: "/api/work/requirements/r1/approve", json: { review_id: "a", option_id: "b" } },
  { name: "work.listRuns", call: () => c.work.listRuns("r1"), method: "GET", url: "/api/work/requirements/r1/runs" },
  { name: "work.listActivities()", call: () => c.work.listActivities("r1"), method: "GET", url: "/api/work/requirements/r1/activities?run_limit=20&event_limit=40" },
  { name: "work.listActivities(limits)", call: () => c.work.listActivities("r1", 20, 24), method: "GET", url: "/api/work/requirements/r1/activities?run_limit=20&event_limit=24" },
  { name: "work.listRunEvents()", call: () => c.work.listRunEvents("run1"), method: "GET", url: "/api/work/runs/run1/events" },
  { name: "work.listRunEvents(limit)", call: () => c.work.listRunEvents("run1", 10, 0), method: "GET", url: "/api/work/runs/run1/events?limit=10" },
  { name: "work.listRunEvents(offset)", call: () => c.work.listRunEvents("run1", undefined, 5), method: "GET", url: "/api/work/runs/run1/events?offset=5" },
  { name: "work.listRunEvents(both)", call: () => c.work.listRunEvents("run1", 200, 400), method: "GET", url: "/api/work/runs/run1/events?limit=200&offset=400" },
  { name: "work.cancelRun", call: () => c.work.cancelRun("run1"), method: "POST", url: "/api/work/runs/run1/cancel" },
  // Streams and context items
  { name: "streamChat (lists filled in)", call: () => streamChat({ thread_id: "t1", message: "你好" }, noEvents, signal), method: "POST", url: "/api/chat", json: { thread_id: "t1", message: "你好", context_items: [], attachments: [] }, accept: SSE, signal },
  { name: "streamChat (lists kept)", call: () => streamChat({ thread_id: "t1", message: "m", context_items: ["/s/a.md"], attachments: [{ kind: "image" }] }, noEvents), method: "POST", url: "/api/chat", json: { thread_id: "t1", message: "m", context_items: ["/s/a.md"], attachments: [{ kind: "image" }] }, accept: SSE },
  { name: "streamPolish", call: () => streamPolish("改一下", noEvents, signal), method: "POST", url: "/api/polish", json: { text: "改一下" }, accept: SSE, signal },
  { name: "streamThreadReconnect", call: () => streamThreadReconnect("a/b", noEvents, signal), method: "GET", url: "/api/threads/a%2Fb/stream", accept: SSE, signal },
  { name: "streamScheduleRun", call: () => streamScheduleRun("s1", noEvents, signal), method: "POST", url: "/api/schedules/s1/run-stream", accept: SSE, signal },
  { name: "streamWorkEvents", call: () => streamWorkEvents({ requirement_id: "r1" }, noEvents, signal), method: "POST", url: "/api/work/codex/events", json: { requirement_id: "r1" }, accept: SSE, signal },
  { name: "loadContextItems", call: () => loadContextItems(), method: "GET", url: "/api/context-items", cache: "no-store" },
];

function formEntries(body: RecordedRequest["body"]): Array<[string, string]> {
  if (!(body instanceof FormData)) return [];
  return [...body.entries()].map(([field, value]) => [field, typeof value === "string" ? value : value.name]);
}

describe("every route: method, address, body and headers", () => {
  let requests: RecordedRequest[];
  beforeEach(() => {
    requests = stubFetch(() => jsonAnswer({ items: [] }));
  });
  afterEach(() => vi.unstubAllGlobals());

  it.each(routes)("$name", async (route) => {
    await route.call();
    expect(requests).toHaveLength(1);
    const [request] = requests as [RecordedRequest];
    expect([request.method, request.url]).toEqual([route.method, route.url]);
    if (route.json !== undefined) {
      expect(request.headers["Content-Type"]).toBe("application/json");
      expect(JSON.parse(String(request.body))).toEqual(route.json);
    } else if (route.form) {
      expect(request.headers["Content-Type"]).toBeUndefined();
      expect(formEntries(request.body)).toEqual(route.form);
    } else {
      expect(request.headers["Content-Type"]).toBeUndefined();
      expect(request.body).toBeUndefined();
    }
    expect(request.headers.Accept).toBe(route.accept);
    expect(request.cache).toBe(route.cache);
    expect(request.signal).toBe(route.signal);
  });

  it("the images archive address is built without a request", () => {
    expect(apiClient.wechat.imagesZipUrl("a/b")).toBe("/api/wechat/a%2Fb/images-zip");
    expect(requests).toEqual([]);
  });

  it("the WeChat sign-in stream is an event source that connects at once", () => {
    const opened: string[] = [];
    vi.stubGlobal(
      "EventSource",
      class {
        constructor(url: string) {
          opened.push(url);
        }
      },
    );
    apiClient.channels.wechatLoginStream("微信账号");
    expect(opened).toEqual(["/api/channels/wechat/login-stream?name=%E5%BE%AE%E4%BF%A1%E8%B4%A6%E5%8F%B7"]);
    expect(requests).toEqual([]);
  });
});
