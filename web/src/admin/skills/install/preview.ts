// A skill preview as the server answers an address fetch or an upload, and the install request built from it.

import { isRecord, numberOf, textOf, textsOf } from "../../recordFields";

export interface SkillPreview {
  title: string;
  description: string;
  when_to_use: string;
  content: string;
  runtimes: string[];
  tools: string[];
  source: string;
  file_count?: number;
}

export function readPreview(answer: unknown): SkillPreview {
  const record = isRecord(answer) ? answer : {};
  const requires = isRecord(record.requires) ? record.requires : {};
  return {
    title: textOf(record.title),
    description: textOf(record.description),
    when_to_use: textOf(record.when_to_use),
    content: textOf(record.content),
    runtimes: textsOf(requires.runtimes),
    tools: textsOf(requires.tools),
    source: textOf(record.source),
    file_count: numberOf(record.file_count),
  };
}

export function installRequest(preview: SkillPreview, name: string) {
  return {
    name,
    content: preview.content,
    title: preview.title,
    description: preview.description,
    when_to_use: preview.when_to_use,
    requires_runtimes: preview.runtimes,
    requires_tools: preview.tools,
    source: preview.source,
  };
}
