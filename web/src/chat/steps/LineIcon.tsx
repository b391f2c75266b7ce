import {
  AlertTriangle,
  BookOpen,
  Brain,
  Code2,
  FileText,
  FolderOpen,
  Globe,
  Loader2,
  Pencil,
  Plug,
  Search,
  Sparkles,
  Target,
  Wrench,
  type LucideIcon,
} from "lucide-react";
import type { StepState } from "../model/types";
import type { LineKind } from "./lineKind";

const ICONS: Record<LineKind, LucideIcon> = {
  edit: Pencil,
  write: Pencil,
  read: FileText,
  skill: Sparkles,
  import: Sparkles,
  sop: BookOpen,
  exec: Code2,
  explore: FolderOpen,
  search: Search,
  memory: Brain,
  think: Brain,
  compact: Brain,
  browser: Globe,
  mcp: Plug,
  goal: Target,
  tool: Wrench,
  generic: Wrench,
  todo: Wrench,
};

/** The icon of a line: a spinner while it runs, a warning when it failed. */
export function LineIcon({ kind, state }: { kind: LineKind; state: StepState }) {
  if (state === "running" || state === "thinking") return <Loader2 aria-hidden size={13} className="shrink-0 animate-spin text-ink-4" />;
  if (state === "error") return <AlertTriangle aria-hidden size={13} className="shrink-0 text-err" />;
  const Icon = ICONS[kind];
  return <Icon aria-hidden size={13} className="shrink-0 text-ink-4" />;
}
