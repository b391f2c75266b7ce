import { useState } from "react";
import { cn } from "../../shared/cn";
import { PREFILL_EVENT } from "../composer/Composer";

const STARTERS = [
  { title: "梳理一个想法", description: "从目标、约束到可执行方案", prompt: "帮我梳理这个想法，并整理成一份可以直接执行的方案：" },
  { title: "定位一个问题", description: "分析现象，找到根因和修复路径", prompt: "帮我定位下面这个问题。请先分析可能的根因，再给出验证和修复步骤：" },
  { title: "理解当前项目", description: "阅读代码，解释结构与关键路径", prompt: "请阅读当前项目，先概括它的结构、核心模块和关键运行路径：" },
  { title: "推进一项任务", description: "拆解步骤，并持续做到可验证", prompt: "帮我推进这项任务。请拆成清晰步骤，逐项执行并在完成后给出验证结果：" },
];

/** The page of an empty conversation: a heading and four ways to start. */
export function StartPage() {
  const [picked, setPicked] = useState<number | null>(null);
  const pick = (index: number) => {
    setPicked(index);
    window.dispatchEvent(new CustomEvent(PREFILL_EVENT, { detail: { text: STARTERS[index]?.prompt ?? "" } }));
  };
  return (
    <div className="mx-auto flex w-full max-w-[var(--chat-reading-width)] flex-col gap-5 px-4 pb-6 pt-[14vh]">
      <div>
        <p className="text-[11px] font-semibold tracking-[0.2em] text-accent">KORVEL</p>
        <h1 className="mt-2 text-[26px] font-semibold tracking-tight text-ink">今天想推进什么？</h1>
        <p className="mt-1.5 text-[14px] text-ink-3">描述目标、贴一段报错，或从下面选一个起点。</p>
      </div>
      <section aria-label="快捷开始" className="grid grid-cols-1 gap-2.5 sm:grid-cols-2">
        {STARTERS.map((starter, index) => (
          <button
            key={starter.title}
            type="button"
            aria-pressed={picked === index}
            className={cn(
              "flex flex-col items-start gap-1 rounded-lg border border-border bg-bg-elev p-3.5 text-left hover:bg-bg-hover",
              picked === index && "border-accent",
            )}
            onClick={() => pick(index)}
          >
            <span className="font-mono text-[11px] text-ink-4">{String(index + 1).padStart(2, "0")}</span>
            <span className="text-[14px] font-medium text-ink">{starter.title}</span>
            <span className="text-[12.5px] text-ink-3">{starter.description}</span>
          </button>
        ))}
      </section>
      <p className="text-[12px] text-ink-4">
        {picked === null ? "点击后可继续编辑 · Enter 发送，Shift / Ctrl / ⌘ + Enter 换行" : "已填入下方输入框 · 可继续编辑后发送"}
      </p>
    </div>
  );
}
