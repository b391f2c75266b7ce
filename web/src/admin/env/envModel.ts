// What the environment page shows of the server's scan.

export const RUNTIME_NAMES = ["python", "node", "go", "java"] as const;
export const TOOL_NAMES = ["git", "docker", "curl", "npm", "pip", "make", "wget"] as const;

export interface EnvItem {
  name: string;
  version: string | null;
  installCommand: string | null;
}

const textOrNull = (value: unknown) => (typeof value === "string" && value !== "" ? value : null);

/** The fixed names of one map of the answer, in order; an absent name counts as missing. */
export function envItems(map: unknown, names: readonly string[]): EnvItem[] {
  const entries = typeof map === "object" && map !== null ? (map as Record<string, unknown>) : {};
  return names.map((name) => {
    const entry = entries[name] as { version?: unknown; install_command?: unknown } | null | undefined;
    return { name, version: textOrNull(entry?.version), installCommand: textOrNull(entry?.install_command) };
  });
}

/** The badge of an installed item. */
export function versionBadge(version: string): string {
  if (version === "Installed") return "Available";
  return version.startsWith("v") ? version : `v${version}`;
}
