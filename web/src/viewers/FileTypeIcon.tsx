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

const BY_EXTENSION: ReadonlyMap<string, IconChoice> = new Map(
  (
    [
      ["spreadsheet", FileSpreadsheet, ["csv", "xls", "xlsx", "xlsm", "xlsb", "ods"]],
      ["presentation", Presentation, ["ppt", "pptm", "pptx", "pps", "ppsm", "ppsx", "pot", "odp"]],
      ["book", BookOpen, ["epub"]],
      ["json", FileJson, ["json", "jsonl"]],
      ["data", Braces, ["yaml", "yml", "toml", "xml", "graphql", "gql"]],
      ["config", Settings2, ["ini", "cfg", "conf", "properties", "env", "gitignore"]],
      ["script", FileTerminal, ["sh", "bat", "ps1", "fish", "zsh"]],
    ] as const
  ).flatMap(([kind, icon, extensions]) => extensions.map((extension) => [extension, { kind, icon }] as const)),
);

interface IconChoice {
  /** A name for the icon, shown to tests and styles as data-file-icon. */
  kind: string;
  icon: LucideIcon;
}

const ANY_FILE: IconChoice = { kind: "file", icon: File };
const TEXT_FILE: IconChoice = { kind: "text", icon: FileText };

function iconChoice(type: FileType | null, extension: string, fallback: IconChoice): IconChoice {
  const byExtension = BY_EXTENSION.get(extension.toLowerCase());
  if (byExtension) return byExtension;
  const byType = type && BY_TYPE[type];
  return byType ? { kind: type, icon: byType } : fallback;
}

/** The icon of a file by its extension, else by its type. */
export function fileTypeIcon(type: FileType | null, extension: string): LucideIcon {
  return iconChoice(type, extension, ANY_FILE).icon;
}

/** The extension of a name as the icon table reads it (".env" counts as "env"). */
const extensionOfName = (name: string): string => {
  const base = name.slice(name.lastIndexOf("/") + 1);
  return base.startsWith(".") && !base.slice(1).includes(".") ? base.slice(1).toLowerCase() : fileExtension(base);
};

/** A document known only by its name (an attachment, a document chip); one that does not open in a tab shows as text. */
const nameChoice = (name: string): IconChoice => iconChoice(fileTypeOf(name)?.type ?? null, extensionOfName(name), TEXT_FILE);

export const fileNameIcon = (name: string): LucideIcon => nameChoice(name).icon;

function IconOf({ choice, size, className }: { choice: IconChoice; size: number; className?: string }) {
  const Icon = choice.icon;
  return <Icon size={size} className={className} aria-hidden data-file-icon={choice.kind} />;
}

export function FileTypeIcon({ type, extension, size = 14, className }: { type: FileType | null; extension: string; size?: number; className?: string }) {
  return <IconOf choice={iconChoice(type, extension, ANY_FILE)} size={size} className={className} />;
}

export function FileNameIcon({ name, size = 13, className }: { name: string; size?: number; className?: string }) {
  return <IconOf choice={nameChoice(name)} size={size} className={className} />;
}
