// What the stand-in reads out of a skill definition: its title and description, and the
// runtimes it asks for on a "requires:" line ("requires: node, git" names runtimes then tools
// only by the known runtime names).

const RUNTIMES = new Set(["node", "python3", "python", "deno", "bun"]);

export interface SkillPreview {
  title: string;
  description: string;
  when_to_use: string;
  content: string;
  requires: { runtimes: string[]; tools: string[] };
  source: string;
}

export function previewOf(content: string, source: string, fallbackTitle: string): SkillPreview {
  const lines = content.split("\n").map((line) => line.trim());
  const title = lines.find((line) => line.startsWith("# "))?.slice(2).trim() ?? fallbackTitle;
  const description = lines.find((line) => line !== "" && !line.startsWith("#") && !line.includes(":")) ?? "";
  const field = (key: string) => lines.find((line) => line.startsWith(`${key}:`))?.slice(key.length + 1).trim() ?? "";
  const required = field("requires").split(",").map((name) => name.trim()).filter(Boolean);
  return {
    title,
    description,
    when_to_use: field("when_to_use"),
    content,
    requires: { runtimes: required.filter((name) => RUNTIMES.has(name)), tools: required.filter((name) => !RUNTIMES.has(name)) },
    source,
  };
}
