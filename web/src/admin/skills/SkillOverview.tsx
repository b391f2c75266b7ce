import { cn } from "../../shared/cn";
import { SkillIcon } from "../../shared/skillIcons";
import { skillTitle } from "../../shared/skillTitle";
import { useCopied } from "../../shared/useCopied";
import type { Skill } from "./skillModel";

function Section({ title, children }: { title: string; children: React.ReactNode }) {
  return (
    <section className="mt-5">
      <h3 className="mb-1.5 text-[12px] font-semibold text-ink-3">{title}</h3>
      {children}
    </section>
  );
}

function RequirementTag({ name, kind, missing }: { name: string; kind: "运行时" | "工具"; missing: boolean }) {
  return (
    <span
      data-requirement={name}
      title={missing ? "当前环境缺少" : kind}
      className={cn(
        "rounded px-1.5 py-0.5 font-mono text-[11px]",
        missing ? "bg-amber-100 text-amber-800 dark:bg-amber-900/40 dark:text-amber-300" : "bg-bg-sunk text-ink-2",
      )}
    >
      {name}
      {missing && " · 缺"}
    </span>
  );
}

/** What the dialog shows before a file is chosen: the skill's facts. */
export function SkillOverview({ skill }: { skill: Skill }) {
  const [copied, copy] = useCopied(1_200);
  const { runtimes, tools } = skill.requires;
  const tags = [
    ...runtimes.map((name) => ({ name, kind: "运行时" as const })),
    ...tools.map((name) => ({ name, kind: "工具" as const })),
  ];
  return (
    <div data-skill-overview className="overflow-y-auto p-6">
      <div className="flex items-center gap-3">
        <SkillIcon name={skill.name} size="lg" />
        <div className="min-w-0">
          <div className="truncate text-[16px] font-semibold text-ink">{skillTitle(skill)}</div>
          <div className="mt-1 flex flex-wrap items-center gap-2 text-[11px]">
            <span className="inline-flex items-center gap-1 text-ink-3">
              <span aria-hidden className={cn("h-1.5 w-1.5 rounded-full", skill.enabled ? "bg-green-500" : "bg-ink-5")} />
              {skill.enabled ? "已启用" : "已禁用"}
            </span>
            <span className="rounded-full bg-bg-sunk px-2 py-0.5 text-ink-3">{skill.builtin ? "系统内置" : "用户安装"}</span>
            <span className="font-mono text-ink-4">{skill.name}</span>
          </div>
        </div>
      </div>
      <p className="mt-4 text-[13px] text-ink-2">{skill.description || "暂无描述"}</p>
      {skill.when_to_use && (
        <Section title="何时使用">
          <p className="text-[13px] text-ink-2">{skill.when_to_use}</p>
        </Section>
      )}
      <Section title="依赖">
        {tags.length === 0 ? (
          <span className="text-[13px] text-ink-4">无</span>
        ) : (
          <div className="flex flex-wrap gap-1.5">
            {tags.map((tag) => (
              <RequirementTag key={`${tag.kind}:${tag.name}`} {...tag} missing={skill.missing.includes(tag.name)} />
            ))}
          </div>
        )}
      </Section>
      <Section title="来源 & 路径">
        {skill.source && (
          <a href={skill.source} target="_blank" rel="noreferrer noopener" className="block truncate text-[12px] text-accent hover:underline">
            {skill.source}
          </a>
        )}
        <button type="button" title="点击复制" onClick={() => copy(skill.path)} className="mt-1 block max-w-full truncate text-left font-mono text-[12px] text-ink-3 hover:text-ink">
          {skill.path}
          {copied && <span className="ml-2 font-sans text-green-600">已复制</span>}
        </button>
      </Section>
    </div>
  );
}
