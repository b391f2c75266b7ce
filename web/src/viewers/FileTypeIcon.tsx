import {
  File,
  FileAudio,
  FileCode,
  FileImage,
  FileJson,
  FileSpreadsheet,
  FileTerminal,
  FileText,
  FileVideo,
  type LucideIcon,
} from "lucide-react";
import type { FileType } from "../stores/fileTypes";

const BY_TYPE: Partial<Record<FileType, LucideIcon>> = {
  image: FileImage,
  video: FileVideo,
  audio: FileAudio,
  html: FileCode,
  infographic: FileCode,
  markdown: FileText,
  pdf: FileText,
  text: FileText,
};

const CODE_BY_EXTENSION: Record<string, LucideIcon> = {
  json: FileJson,
  csv: FileSpreadsheet,
  sh: FileTerminal,
  bat: FileTerminal,
  ps1: FileTerminal,
};

/** The icon of a file by its type, and for code by its extension. */
export function fileTypeIcon(type: FileType | null, extension: string): LucideIcon {
  if (type === "code") return CODE_BY_EXTENSION[extension] ?? FileCode;
  return (type && BY_TYPE[type]) ?? File;
}

export function FileTypeIcon({ type, extension, size = 14, className }: { type: FileType | null; extension: string; size?: number; className?: string }) {
  const Icon = fileTypeIcon(type, extension);
  return <Icon size={size} className={className} aria-hidden />;
}
