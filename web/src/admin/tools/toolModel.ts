// The built-in tools as the server describes them in function-calling form.

export interface ToolParameter {
  name: string;
  type?: string;
  description?: string;
  required: boolean;
}

export interface Tool {
  name: string;
  description: string;
  parameters: ToolParameter[];
}

const text = (value: unknown) => (typeof value === "string" ? value : "");

/** The tools of the answer, in its order; entries without a function name are dropped. */
export function readTools(answer: unknown): Tool[] {
  if (!Array.isArray(answer)) throw new Error("工具清单格式错误");
  return answer.flatMap((record) => {
    const fn = (record as { function?: Record<string, unknown> } | null)?.function;
    if (!fn || typeof fn.name !== "string") return [];
    const schema = (fn.parameters ?? {}) as { properties?: Record<string, { type?: unknown; description?: unknown }>; required?: unknown };
    const required = Array.isArray(schema.required) ? schema.required : [];
    const parameters = Object.entries(schema.properties ?? {}).map(([name, property]) => ({
      name,
      type: text(property?.type) || undefined,
      description: text(property?.description) || undefined,
      required: required.includes(name),
    }));
    return [{ name: fn.name, description: text(fn.description), parameters }];
  });
}

/** The tools whose name or description holds the search text, case-insensitive. */
export function searchTools(tools: readonly Tool[], search: string): readonly Tool[] {
  const needle = search.trim().toLowerCase();
  if (!needle) return tools;
  return tools.filter((tool) => tool.name.toLowerCase().includes(needle) || tool.description.toLowerCase().includes(needle));
}
