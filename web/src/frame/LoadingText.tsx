/** The centred text shown while a view's code loads. */
export function LoadingText({ text }: { text: string }) {
  return <div className="flex h-full items-center justify-center text-[13px] text-ink-4">{text}</div>;
}
