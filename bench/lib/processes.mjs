// The process table as /proc shows it, and the memory (PSS) of a process and its tree.
import { readdirSync, readFileSync } from "node:fs";

/** Every process with its parent, name and command line. */
export function processTable() {
  const table = new Map();
  for (const entry of readdirSync("/proc")) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, "utf8");
      const name = stat.slice(stat.indexOf("(") + 1, stat.lastIndexOf(")"));
      const parent = Number(stat.slice(stat.lastIndexOf(")") + 2).split(" ")[1]);
      const command = readFileSync(`/proc/${entry}/cmdline`, "utf8").replaceAll("\0", " ");
      table.set(Number(entry), { pid: Number(entry), parent, name, command });
    } catch {
      // The process ended meanwhile.
    }
  }
  return table;
}

export function pssKiB(pid) {
  try {
    return Number(/^Pss:\s+(\d+) kB/m.exec(readFileSync(`/proc/${pid}/smaps_rollup`, "utf8"))?.[1] ?? 0);
  } catch {
    return 0;
  }
}

/** A process's PSS by what is mapped: a file's path, or "[heap]", "[anon]", "[stack]" and the like. */
export function holdings(pid) {
  const byMapping = new Map();
  let mapping = "";
  try {
    for (const line of readFileSync(`/proc/${pid}/smaps`, "utf8").split("\n")) {
      const header = /^[0-9a-f]+-[0-9a-f]+ \S+ \S+ \S+ \S+\s*(.*)$/.exec(line);
      if (header) mapping = header[1] || "[anon]";
      const pss = /^Pss:\s+(\d+) kB/.exec(line);
      if (pss) byMapping.set(mapping, (byMapping.get(mapping) ?? 0) + Number(pss[1]));
    }
  } catch {
    // The process ended meanwhile.
  }
  return [...byMapping].sort((a, b) => b[1] - a[1]);
}

/** The process and its descendants, without the branches `leaveOut` picks. */
export function tree(rootPid, leaveOut = () => false) {
  const table = processTable();
  const members = [];
  const visit = (pid) => {
    const process = table.get(pid);
    if (!process || leaveOut(process)) return;
    members.push({ ...process, pssKiB: pssKiB(pid) });
    for (const child of table.values()) if (child.parent === pid) visit(child.pid);
  };
  visit(rootPid);
  return members;
}
