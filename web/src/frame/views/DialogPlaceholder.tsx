import { Dialog, DialogContent, DialogHeader } from "../../shared/Dialog";

export interface DialogPlaceholderProps {
  open: boolean;
  title: string;
  onClose: () => void;
}

/** Stands where a dialog of its own will be; shown from the caller's flag. */
export function DialogPlaceholder({ open, title, onClose }: DialogPlaceholderProps) {
  return (
    <Dialog open={open} onOpenChange={(next) => !next && onClose()}>
      <DialogContent aria-describedby={undefined}>
        <DialogHeader title={title} />
        <div className="px-5 py-6" />
      </DialogContent>
    </Dialog>
  );
}
