import {
  BookOpen as BookOpenNode,
  FileSpreadsheet as FileSpreadsheetNode,
  FileText as FileTextNode,
  LineChart as LineChartNode,
  MessagesSquare as MessagesSquareNode,
  PieChart as PieChartNode,
  Presentation as PresentationNode,
  Wrench as WrenchNode,
  type IconNode,
} from "lucide";
import { BookOpen, FileSpreadsheet, FileText, LineChart, MessagesSquare, PieChart, Presentation, Wrench, type LucideIcon } from "lucide-react";
import { cn } from "./cn";

interface SkillLook {
  icon: LucideIcon;
  /** The same icon for elements built outside React, such as the composer's chips. */
  node: IconNode;
  background: string;
  foreground: string;
  label: string;
}

const BUILT_IN: Readonly<Record<string, SkillLook>> = {
  pptx: { icon: Presentation, node: PresentationNode, background: "oklch(0.94 0.05 55)", foreground: "oklch(0.48 0.14 45)", label: "PPT" },
  pdf: { icon: FileText, node: FileTextNode, background: "oklch(0.94 0.04 25)", foreground: "oklch(0.48 0.16 25)", label: "PDF" },
  docx: { icon: FileText, node: FileTextNode, background: "oklch(0.94 0.04 250)", foreground: "oklch(0.45 0.12 250)", label: "Word" },
  xlsx: { icon: FileSpreadsheet, node: FileSpreadsheetNode, background: "oklch(0.94 0.05 145)", foreground: "oklch(0.42 0.12 145)", label: "Excel" },
  "document-read": { icon: BookOpen, node: BookOpenNode, background: "oklch(0.94 0.03 280)", foreground: "oklch(0.45 0.1 280)", label: "读取" },
  visualize: { icon: LineChart, node: LineChartNode, background: "oklch(0.94 0.04 195)", foreground: "oklch(0.43 0.1 195)", label: "交互式可视化" },
  infographic: { icon: PieChart, node: PieChartNode, background: "oklch(0.94 0.05 80)", foreground: "oklch(0.48 0.13 65)", label: "信息图" },
  wechat_writer: { icon: MessagesSquare, node: MessagesSquareNode, background: "oklch(0.94 0.05 150)", foreground: "oklch(0.42 0.12 150)", label: "公众号" },
};

/** The icon, colours and label of a skill: the built-in look, else a wrench labelled with the name. */
export function skillLook(name: string): SkillLook {
  return (
    BUILT_IN[name] ?? { icon: Wrench, node: WrenchNode, background: "var(--bg-sunk)", foreground: "var(--ink-2)", label: name }
  );
}

export type SkillIconSize = "sm" | "md" | "lg";

const SIZES: Readonly<Record<SkillIconSize, { box: number; radius: number; icon: number }>> = {
  sm: { box: 24, radius: 5, icon: 12 },
  md: { box: 28, radius: 6, icon: 14 },
  lg: { box: 44, radius: 10, icon: 20 },
};

export interface SkillIconProps {
  name: string;
  size?: SkillIconSize;
  plain?: boolean;
  className?: string;
}

/** A skill's icon on its tinted square; `plain` draws the bare icon in a 16-pixel box. */
export function SkillIcon({ name, size = "md", plain = false, className }: SkillIconProps) {
  const look = skillLook(name);
  const Icon = look.icon;
  if (plain) {
    return (
      <span title={look.label} data-skill-icon={look.label} className={cn("inline-flex h-4 w-4 shrink-0 items-center justify-center", className)}>
        <Icon aria-hidden size={14} />
      </span>
    );
  }
  const { box, radius, icon } = SIZES[size];
  return (
    <span
      title={look.label}
      data-skill-icon={look.label}
      className={cn("inline-flex shrink-0 items-center justify-center", className)}
      style={{ width: box, height: box, borderRadius: radius, background: look.background, color: look.foreground }}
    >
      <Icon aria-hidden size={icon} />
    </span>
  );
}
