import type { ReactNode } from "react";

/** A titled, bordered list; nothing without rows. */
export function SkillGroup({ title, note, count, children }: { title: string; note: string; count: number; children: ReactNode }) {
  if (count === 0) return null;
  return (
    <section data-skill-group={title}>
      <h2 className="mb-2 text-[13px] font-semibold text-ink">
        {title} <span className="text-ink-4">{count}</span> <span className="font-normal text-ink-4">{note}</span>
      </h2>
      <ul className="divide-y divide-border-hairline overflow-hidden rounded-lg border border-border bg-bg-elev">{children}</ul>
    </section>
  );
}
