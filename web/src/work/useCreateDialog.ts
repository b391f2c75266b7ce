// The flow both create dialogs share: fresh fields and the focus on opening, one submission at
// a time, closing on success and the failure's message otherwise.
import { useEffect, useRef, useState, type RefObject } from "react";
import { actionError } from "./actionError";
import { useFocusOnOpen } from "./dialogKeys";

export function useCreateDialog(open: boolean, close: () => void, reset: () => void, firstField: RefObject<HTMLElement>) {
  const [error, setError] = useState("");
  const [submitting, setSubmitting] = useState(false);
  const resetFields = useRef(reset);
  resetFields.current = reset;

  useEffect(() => {
    if (!open) return;
    resetFields.current();
    setError("");
  }, [open]);
  useFocusOnOpen(open, firstField);

  /** Runs the creation; the dialog closes when it succeeds and shows its message when it fails. */
  const submit = async (create: () => Promise<void>, fallback: string) => {
    setSubmitting(true);
    setError("");
    try {
      await create();
      close();
    } catch (failure) {
      setError(actionError(failure, fallback));
    } finally {
      setSubmitting(false);
    }
  };

  return { error, setError, submitting, submit };
}
