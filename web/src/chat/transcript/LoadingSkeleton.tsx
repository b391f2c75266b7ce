const BUBBLES = [
  { side: "justify-end", width: "w-2/5" },
  { side: "justify-start", width: "w-3/4" },
  { side: "justify-end", width: "w-1/3" },
  { side: "justify-start", width: "w-2/3" },
];

/** Four grey bubbles while a conversation loads. */
export function LoadingSkeleton() {
  return (
    <div role="status" aria-label="正在加载对话" className="mx-auto flex w-full max-w-[var(--chat-reading-width)] flex-col gap-4 px-4 py-8">
      {BUBBLES.map((bubble, index) => (
        <div key={index} className={`flex ${bubble.side}`}>
          <div className={`h-12 ${bubble.width} animate-pulse rounded-lg bg-bg-sunk`} />
        </div>
      ))}
    </div>
  );
}
