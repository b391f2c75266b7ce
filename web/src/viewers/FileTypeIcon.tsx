// The icon of a file: documents and code by their extension first, everything else
// by the viewer type of the file.

import {
  BookOpen,
  Braces,
  File,
  FileAudio,
  FileCode,
  FileImage,
  FileJson,
  FileSpreadsheet,
  FileTerminal,
  FileText,
  FileVideo,
  Presentation,
  Settings2,
  type LucideIcon,
} from "lucide-react";
import { fileExtension, fileTypeOf, type FileType } from "../stores/fileTypes";

const BY_TYPE: Partial<Record<FileType, LucideIcon>> = {
  image: FileImage,
  video: FileVideo,
  audio: FileAudio,
  html: FileCode,
  infographic: FileCode,
  markdown: FileText,
  pdf: FileText,
  text: FileText,
  code: FileCode,
};

const BY_EXTENSION: ReadonlyMap<string, LucideIcon> = new Map(
  (
    [
      [FileSpreadsheet, ["csv", "xls", "xlsx", "xlsm", "xlsb", "ods"]],
      [Presentation, ["ppt", "pptm", "pptx", "pps", "ppsm", "ppsx", "pot", "odp"]],
      [BookOpen, ["epub"]],
      [FileJson, ["json", "jsonl"]],
      [Braces, ["yaml", "yml", "toml", "xml", "graphql", "gql"]],
      [Settings2, ["ini", "cfg", "conf", "properties", "env", "gitignore"]],
      [FileTerminal, ["sh", "bat", "ps1", "fish", "zsh"]],
    ] as const
  ).flatMap(([icon, extensions]) => extensions.map((extension) => [extension, icon] as const)),
);

/** The icon of a file by its extension, else by its type. */
export function fileTypeIcon(type: FileType | null, extension: string): LucideIcon {
  return BY_EXTENSION.get(extension.toLowerCase()) ?? (type && BY_TYPE[type]) ?? File;
}

/** The extension of a name as the icon table reads it (".env" counts as "env"). */
const extensionOfName = (name: string): string => {
  const base = name.slice(name.lastIndexOf("/") + 1);
  return base.startsWith(".") && !base.slice(1).includes(".") ? base.slice(1).toLowerCase() : fileExtension(base);
};

export function FileTypeIcon({ type, extension, size = 14, className }: { type: FileType | null; extension: string; size?: number; className?: string }) {
  const Icon = fileTypeIcon(type, extension);
  return <Icon size={size} className={className} aria-hidden />;
}

/** The icon of a file known only by its name (an attachment, a document chip). */
export const fileNameIcon = (name: string): LucideIcon => fileTypeIcon(fileTypeOf(name)?.type ?? null, extensionOfName(name));

export function FileNameIcon({ name, size = 13, className }: { name: string; size?: number; className?: string }) {
  const Icon = fileNameIcon(name);
  return <Icon size={size} className={className} aria-hidden />;
}
