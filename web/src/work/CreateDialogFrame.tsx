import type { ReactNode } from "react";
import { Button } from "../shared/Button";
import { Dialog, DialogContent, DialogFooter, DialogHeader } from "../shared/Dialog";
import { isSubmitChord } from "./dialogKeys";
import { ErrorLine } from "./ErrorLine";

export interface CreateDialogFrameProps {
  open: boolean;
  onClose: () => void;
  /** Runs on the submit button and on Ctrl+Enter or ⌘+Enter anywhere in the dialog. */
  onSubmit: () => void;
  canSubmit: boolean;
  /** Where the new item goes, greyed before the slash of the heading. */
  place: string;
  /** The heading after the slash, e.g. "新建项目". */
  title: string;
  submitLabel: string;
  /** The fields, above the error line. */
  children: ReactNode;
  error: string;
  /** The choices at the left of the footer. */
  choices: ReactNode;
  /** Drawn inside the dialog after the footer, e.g. a picker that opens over it. */
  extra?: ReactNode;
}

/** The frame of the dialogs that create a project or a requirement. */
export function CreateDialogFrame(props: CreateDialogFrameProps) {
  const { open, onClose, onSubmit, canSubmit, place, title, submitLabel, children, error, choices, extra } = props;
  return (
    <Dialog open={open} onOpenChange={(next) => !next && onClose()}>
      <DialogContent aria-describedby={undefined} onKeyDown={(event) => isSubmitChord(event) && onSubmit()}>
        <DialogHeader title={<span><span className="text-ink-3">{place}</span> / {title}</span>} />
        <div className="flex flex-col gap-3 px-5 py-4">
          {children}
          <ErrorLine error={error} />
        </div>
        <DialogFooter className="justify-between">
          {choices}
          <Button variant="primary" disabled={!canSubmit} onClick={onSubmit}>
            {submitLabel}
          </Button>
        </DialogFooter>
        {extra}
      </DialogContent>
    </Dialog>
  );
}
