// What a viewer shows before its file has arrived, and when it could not be read.

const LINE_WIDTHS = [62, 48, 80, 35, 70, 55, 90, 42, 66, 30, 75, 50];

export function LinesSkeleton({ label, dark = false }: { label: string; dark?: boolean }) {
  return (
    <div role="status" aria-label={label} className="flex flex-col gap-2.5 p-4">
      {LINE_WIDTHS.map((width, index) => (
        <div key={index} className={`h-3 animate-pulse rounded-xs ${dark ? "bg-white/10" : "bg-bg-sunk"}`} style={{ width: `${width}%` }} />
      ))}
    </div>
  );
}

export function ViewerError({ message }: { message: string }) {
  return (
    <p role="alert" className="p-4 text-[13px] text-err">
      {message}
    </p>
  );
}
