/** An action's error message, announced when it appears; nothing without one. */
export function ErrorLine({ error }: { error: string }) {
  return error ? (
    <p role="alert" className="text-[12px] text-err">
      {error}
    </p>
  ) : null;
}
