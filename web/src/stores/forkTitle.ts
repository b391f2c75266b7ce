// The title of a new fork: the parent's title without its own fork suffix, then
// " · 分支", numbered from the second fork on.

const FORK_SUFFIX = /\s*·\s*分支\s*\d*$/;

export function forkTitle(parentTitle: string | undefined, loadedChildren: number): string {
  const base = (parentTitle || "未命名对话").replace(FORK_SUFFIX, "").trim();
  return loadedChildren === 0 ? `${base} · 分支` : `${base} · 分支 ${loadedChildren + 1}`;
}
