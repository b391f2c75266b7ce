// The administration pages: key (the last part of "/manage/{key}"), label, group and icon,
// in the order of the navigation column. Each page's module is loaded the first time it shows.

import {
  Bell,
  Boxes,
  Clock,
  Cpu,
  FileText,
  Globe,
  MessageSquare,
  Plug,
  RefreshCw,
  SlidersHorizontal,
  SquareTerminal,
  Workflow,
  Wrench,
  type LucideIcon,
} from "lucide-react";
import { lazy, type ComponentType, type LazyExoticComponent } from "react";

export type PageGroup = "WorkSpace" | "Configure";

export interface AdminPage {
  key: string;
  label: string;
  group: PageGroup;
  icon: LucideIcon;
  beta?: boolean;
  component: LazyExoticComponent<ComponentType>;
}

export const ADMIN_PAGES: readonly AdminPage[] = [
  { key: "settings", label: "系统参数", group: "WorkSpace", icon: SlidersHorizontal, component: lazy(() => import("./settings/SystemSettings")) },
  { key: "env", label: "环境信息", group: "WorkSpace", icon: SquareTerminal, component: lazy(() => import("./env/EnvAdmin")) },
  { key: "tools", label: "内置工具", group: "WorkSpace", icon: Boxes, component: lazy(() => import("./tools/BuiltinTools")) },
  { key: "schedule", label: "定时任务", group: "WorkSpace", icon: Clock, component: lazy(() => import("./schedule/ScheduleAdmin")) },
  { key: "updates", label: "检查更新", group: "WorkSpace", icon: RefreshCw, component: lazy(() => import("./updates/UpdateChecker")) },
  { key: "sop", label: "SOP", group: "Configure", icon: FileText, component: lazy(() => import("./sop/SopManager")) },
  { key: "mcp", label: "MCP", group: "Configure", icon: Plug, component: lazy(() => import("./mcp/McpAdmin")) },
  { key: "skill", label: "Skills", group: "Configure", icon: Wrench, component: lazy(() => import("./skills/SkillsAdmin")) },
  { key: "runtime", label: "Runtime", group: "Configure", icon: Workflow, component: lazy(() => import("./runtime/RuntimeAdmin")) },
  { key: "browser", label: "Browser", group: "Configure", icon: Globe, beta: true, component: lazy(() => import("./browser/BrowserAdmin")) },
  { key: "channels", label: "Channels", group: "Configure", icon: MessageSquare, component: lazy(() => import("./channels/ChannelsAdmin")) },
  { key: "webhooks", label: "Webhooks", group: "Configure", icon: Bell, component: lazy(() => import("./webhooks/WebhooksAdmin")) },
  { key: "llm", label: "LLM Providers", group: "Configure", icon: Cpu, component: lazy(() => import("./llm/LlmManager")) },
];

export const PAGE_GROUPS: readonly PageGroup[] = ["WorkSpace", "Configure"];

/** Keys that show another page. */
const SECOND_KEYS: Readonly<Record<string, string>> = { agents: "runtime" };

/** The page a key shows, or undefined for an unknown key (an empty page area). */
export function pageForKey(key: string): AdminPage | undefined {
  const own = SECOND_KEYS[key] ?? key;
  return ADMIN_PAGES.find((page) => page.key === own);
}
