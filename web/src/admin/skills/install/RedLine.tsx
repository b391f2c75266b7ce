/** A tab's error line; nothing without a message. */
export function RedLine({ message }: { message: string }) {
  if (!message) return null;
  return (
    <p role="alert" className="mt-2 text-[12px] text-red-600 [overflow-wrap:anywhere]">
      {message}
    </p>
  );
}
