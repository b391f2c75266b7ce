import { Plus } from "lucide-react";
import { lazy, Suspense, useState } from "react";
import { apiClient } from "../../api";
import { Button } from "../../shared/Button";
import { AdminListToolbar } from "../AdminListToolbar";
import { AdminPageHeader } from "../AdminPageHeader";
import { ErrorBanner } from "../ErrorBanner";
import { errorText } from "../errorText";
import { useServerList } from "../useServerList";
import { SkillDialog } from "./SkillDialog";
import { SkillGroup } from "./SkillGroup";
import { SkillRow } from "./SkillRow";
import { deleteQuestion, filterSkills, readSkills, SKILL_FILTERS, type Skill, type SkillFilter } from "./skillModel";

const InstallDialog = lazy(() => import("./install/InstallDialog"));

/** "Skills": the installed skills in two groups, to filter, switch, delete, read and edit. */
export default function SkillsAdmin() {
  const { items: skills, error, setError, reload: load } = useServerList(() => apiClient.skills.list(), readSkills);
  const [search, setSearch] = useState("");
  const [filter, setFilter] = useState<SkillFilter>("all");
  const [open, setOpen] = useState<Skill | null>(null);
  const [installing, setInstalling] = useState(false);

  const change = async (action: Promise<void>) => {
    try {
      await action;
      await load();
    } catch (failure) {
      setError(errorText(failure));
    }
  };
  const toggle = (skill: Skill) => void change(apiClient.skills.patch(skill.name, { enabled: !skill.enabled }));
  const remove = (skill: Skill) => {
    if (window.confirm(deleteQuestion(skill))) void change(apiClient.skills.remove(skill.name));
  };

  const shown = skills ? filterSkills(skills, search, filter) : [];
  const enabled = skills?.filter((skill) => skill.enabled).length ?? 0;
  const rows = (group: Skill[]) =>
    group.map((skill) => (
      <SkillRow
        key={skill.name}
        skill={skill}
        place={shown.indexOf(skill)}
        onOpen={() => setOpen(skill)}
        onToggle={() => toggle(skill)}
        onDelete={() => remove(skill)}
      />
    ));
  const builtIn = shown.filter((skill) => skill.builtin);
  const mine = shown.filter((skill) => !skill.builtin);

  return (
    <div>
      <AdminPageHeader
        title="Skills"
        description="管理 Agent 可调用的技能包"
        actions={
          <Button variant="primary" onClick={() => setInstalling(true)}>
            <Plus aria-hidden size={14} /> 安装 Skill
          </Button>
        }
      />
      {!skills && !error ? (
        <div className="flex h-60 items-center justify-center text-[13px] text-ink-4">加载中…</div>
      ) : (
        <div className="flex flex-col gap-4 px-7 py-5">
          <AdminListToolbar
            search={{ "aria-label": "搜索 Skill", placeholder: "Search skills…", value: search, onChange: setSearch }}
            filter={{ "aria-label": "筛选", value: filter, options: SKILL_FILTERS, onChange: setFilter }}
            count={`${shown.length} skills · ${enabled} enabled`}
            countAttribute="data-skill-count"
          />
          <ErrorBanner message={error} />
          {skills && shown.length === 0 && (
            <div className="py-12 text-center text-[13px] text-ink-4">{skills.length === 0 ? "No skills installed" : "No skills match"}</div>
          )}
          <SkillGroup title="系统内置" note="· 随应用内置，可禁用，也可删除" count={builtIn.length}>
            {rows(builtIn)}
          </SkillGroup>
          <SkillGroup title="我安装的" note="· 你上传或从 GitHub 导入的" count={mine.length}>
            {rows(mine)}
          </SkillGroup>
        </div>
      )}
      {open && <SkillDialog key={open.name} skill={open} onClose={() => setOpen(null)} />}
      {installing && (
        <Suspense fallback={null}>
          <InstallDialog onClose={() => setInstalling(false)} onInstalled={() => (setInstalling(false), void load())} />
        </Suspense>
      )}
    </div>
  );
}
