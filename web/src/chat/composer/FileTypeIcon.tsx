import { BookOpen, Braces, FileCode2, FileSpreadsheet, FileText, Presentation, Settings2, type LucideIcon } from "lucide-react";
import { fileIconKind, type FileIconKind } from "./fileTypeIcon";

const ICONS: Record<FileIconKind, LucideIcon> = {
  spreadsheet: FileSpreadsheet,
  presentation: Presentation,
  book: BookOpen,
  data: Braces,
  config: Settings2,
  code: FileCode2,
  text: FileText,
};

/** The icon of a file's type, by its name. */
export function FileTypeIcon({ name, size = 13, className }: { name: string; size?: number; className?: string }) {
  const kind = fileIconKind(name);
  const Icon = ICONS[kind];
  return <Icon aria-hidden size={size} className={className} data-file-icon={kind} />;
}
