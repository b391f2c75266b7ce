import { ChevronRight, FileText, Folder } from "lucide-react";
import { useState } from "react";
import { cn } from "../../shared/cn";
import type { SkillFile, TreeNode } from "./fileTree";

export interface SkillTreeViewProps {
  nodes: readonly TreeNode[];
  selected: string | null;
  onSelect: (file: SkillFile) => void;
  depth?: number;
}

function TreeFolder({ node, depth, selected, onSelect }: { node: TreeNode; depth: number; selected: string | null; onSelect: (file: SkillFile) => void }) {
  const [open, setOpen] = useState(false);
  return (
    <li>
      <button
        type="button"
        aria-expanded={open}
        data-tree-folder={node.name}
        onClick={() => setOpen(!open)}
        style={{ paddingLeft: depth * 10 + 6 }}
        className="ui-interactive flex h-7 w-full items-center gap-1 rounded-sm pr-2 text-left text-[12px] text-ink-2 hover:bg-bg-hover"
      >
        <ChevronRight aria-hidden size={12} className={cn("shrink-0 transition-transform", open && "rotate-90")} />
        <Folder aria-hidden size={13} className="shrink-0 text-ink-4" />
        <span className="truncate">{node.name}</span>
      </button>
      {open && <SkillTreeView nodes={node.children} depth={depth + 1} selected={selected} onSelect={onSelect} />}
    </li>
  );
}

/** The folders and files of a skill; folders start closed. */
export function SkillTreeView({ nodes, selected, onSelect, depth = 0 }: SkillTreeViewProps) {
  return (
    <ul>
      {nodes.map((node) =>
        node.file ? (
          <li key={node.path}>
            <button
              type="button"
              data-tree-file={node.name}
              aria-current={selected === node.path ? "true" : undefined}
              onClick={() => node.file && onSelect(node.file)}
              style={{ paddingLeft: depth * 10 + 6 + 12 }}
              className={cn(
                "ui-interactive flex h-7 w-full items-center gap-1 rounded-sm pr-2 text-left text-[12px] hover:bg-bg-hover",
                selected === node.path ? "bg-accent-soft text-accent-ink" : "text-ink-2",
              )}
            >
              <FileText aria-hidden size={13} className="shrink-0 text-ink-4" />
              <span className="truncate">{node.name}</span>
            </button>
          </li>
        ) : (
          <TreeFolder key={`dir:${node.name}`} node={node} depth={depth} selected={selected} onSelect={onSelect} />
        ),
      )}
    </ul>
  );
}
