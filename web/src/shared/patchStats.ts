export interface PatchStats {
  add: number;
  del: number;
}

/** Added and deleted lines of a unified diff; null when it changes nothing. */
export function patchStats(patch: string | null | undefined): PatchStats | null {
  if (!patch) return null;
  let add = 0;
  let del = 0;
  for (const line of patch.split("\n")) {
    if (line.startsWith("+") && !line.startsWith("+++")) add++;
    else if (line.startsWith("-") && !line.startsWith("---")) del++;
  }
  return add === 0 && del === 0 ? null : { add, del };
}
