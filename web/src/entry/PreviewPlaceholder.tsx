export interface PreviewPlaceholderProps {
  token: string;
}

/** Stands where the infographic preview page will be. */
export default function PreviewPlaceholder({ token }: PreviewPlaceholderProps) {
  return (
    <main data-preview-token={token} className="flex h-full items-center justify-center bg-bg text-[13px] text-ink-3">
      信息图预览
    </main>
  );
}
