import { lazy, Suspense } from "react";

const LightMarkdown = lazy(() => import("../../shared/markdown/LightMarkdown"));

/** Formatted text of a step; the plain text stands in while the renderer loads. */
export function StepMarkdown({ text, fadeIn = false }: { text: string; fadeIn?: boolean }) {
  return (
    <Suspense fallback={<p className="whitespace-pre-wrap text-[13px] text-ink-2">{text}</p>}>
      <LightMarkdown text={text} fadeIn={fadeIn} />
    </Suspense>
  );
}
