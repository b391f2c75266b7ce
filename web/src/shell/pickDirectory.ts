import { openDialog } from "./dialog";
import { isInShell } from "./platform";

/** Asks for one folder; null when cancelled or outside the shell. */
export async function pickDirectory(): Promise<string | null> {
  if (!isInShell()) return null;
  const picked = await openDialog({ directory: true, multiple: false });
  return typeof picked === "string" ? picked : null;
}
