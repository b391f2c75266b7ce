import { useEffect, useMemo, useState } from "react";
import { apiClient } from "../../api";
import { cn } from "../../shared/cn";
import { Dialog, DialogContent, DialogHeader } from "../../shared/Dialog";
import { skillTitle } from "../../shared/skillTitle";
import { errorMessage } from "../errorText";
import { buildTree, preselectedFile, readSkillFiles, type SkillFile } from "./fileTree";
import { SkillFilePane } from "./SkillFilePane";
import { SkillOverview } from "./SkillOverview";
import type { Skill } from "./skillModel";
import { SkillTreeView } from "./SkillTreeView";

type Files = { state: "loading" } | { state: "failed"; message: string } | { state: "ready"; files: SkillFile[] };

/** A skill's overview and files, each file viewable and editable. */
export function SkillDialog({ skill, onClose }: { skill: Skill; onClose: () => void }) {
  const [files, setFiles] = useState<Files>({ state: "loading" });
  const [selected, setSelected] = useState<SkillFile | null>(null);
  const [overview, setOverview] = useState(true);
  const [editing, setEditing] = useState(false);
  const [saves, setSaves] = useState(0);

  useEffect(() => {
    let shown = true;
    apiClient.skills.get(skill.name).then(
      (answer) => {
        if (!shown) return;
        const list = readSkillFiles(answer);
        setFiles({ state: "ready", files: list });
        setSelected(preselectedFile(list) ?? null);
      },
      (failure) => shown && setFiles({ state: "failed", message: errorMessage(failure) }),
    );
    return () => {
      shown = false;
    };
  }, [skill.name]);

  const tree = useMemo(() => (files.state === "ready" ? buildTree(files.files) : []), [files]);
  const choose = (file: SkillFile) => {
    setSelected(file);
    setOverview(false);
    setEditing(false);
  };

  return (
    <Dialog open onOpenChange={(open) => !open && onClose()}>
      <DialogContent
        data-skill-dialog={skill.name}
        aria-describedby={undefined}
        onPointerDownOutside={(event) => editing && event.preventDefault()}
        className="h-[80vh] w-[90vw] max-w-[56rem]"
      >
        <DialogHeader title={`Skill · ${skillTitle(skill)}`} />
        {files.state === "loading" && (
          <div role="status" className="flex flex-1 items-center justify-center gap-2 text-[13px] text-ink-3">
            <span aria-hidden className="h-4 w-4 animate-spin rounded-full border-2 border-border border-t-accent" />
            正在获取文件列表…
          </div>
        )}
        {files.state === "failed" && <p className="p-6 text-[13px] text-red-600">获取技能详情失败: {files.message}</p>}
        {files.state === "ready" && (
          <div className="flex min-h-0 flex-1">
            <nav className="flex w-[240px] shrink-0 flex-col gap-1 overflow-y-auto border-r border-border-hairline p-2">
              <button
                type="button"
                aria-current={overview ? "true" : undefined}
                onClick={() => (setOverview(true), setEditing(false))}
                className={cn("ui-interactive h-7 rounded-sm px-2 text-left text-[12px]", overview ? "bg-accent-soft text-accent-ink" : "text-ink-2 hover:bg-bg-hover")}
              >
                概览
              </button>
              <h3 className="mt-2 px-2 text-[11px] font-semibold text-ink-4">目录结构</h3>
              {tree.length === 0 ? (
                <p className="px-2 text-[12px] text-ink-4">无可用文件</p>
              ) : (
                <SkillTreeView nodes={tree} selected={overview ? null : (selected?.path ?? null)} onSelect={choose} />
              )}
            </nav>
            <div className="flex min-w-0 flex-1 flex-col">
              {overview ? (
                <SkillOverview skill={skill} />
              ) : selected ? (
                <SkillFilePane key={selected.path} skillName={skill.name} file={selected} editing={editing} onEditingChange={setEditing} revision={saves} onSaved={() => setSaves((count) => count + 1)} />
              ) : (
                <p className="p-6 text-[13px] text-ink-4">请在左侧选择要查看的文件</p>
              )}
            </div>
          </div>
        )}
      </DialogContent>
    </Dialog>
  );
}
