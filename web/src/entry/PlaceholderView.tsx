export function PlaceholderView() {
  return (
    <main className="flex h-full flex-col items-center justify-center gap-2 font-sans text-neutral-800">
      <h1 className="text-2xl font-bold tracking-tight">Korvel</h1>
      <p className="text-sm text-neutral-500">工作台正在准备中</p>
    </main>
  );
}
