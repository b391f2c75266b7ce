import * as DialogPrimitive from "@radix-ui/react-dialog";
import { X } from "lucide-react";
import { forwardRef, type ComponentPropsWithoutRef, type HTMLAttributes, type ReactNode } from "react";
import { cn } from "./cn";
import { useFocusReturn } from "./dialogOpener";

/** The dialog root: `open` and `onOpenChange`. */
export const Dialog = DialogPrimitive.Root;

export type DialogContentProps = ComponentPropsWithoutRef<typeof DialogPrimitive.Content>;

/**
 * The dialog box over a blurred backdrop, with a close button. Escape, the close button and a
 * press outside close it; `onPointerDownOutside` may refuse the press outside with preventDefault.
 * A dialog without a description passes aria-describedby={undefined}. Closing gives the focus
 * back to the control that had it when the dialog opened, unless `onCloseAutoFocus` prevents it.
 */
export const DialogContent = forwardRef<HTMLDivElement, DialogContentProps>(function DialogContent(
  { className, children, onOpenAutoFocus, onCloseAutoFocus, ...props },
  ref,
) {
  const focusReturn = useFocusReturn();
  return (
    <DialogPrimitive.Portal>
      <DialogPrimitive.Overlay className="fixed inset-0 z-50 bg-black/40 backdrop-blur-[8px] data-[state=closed]:animate-overlay-out data-[state=open]:animate-overlay-in" />
      <DialogPrimitive.Content
        ref={ref}
        className={cn(
          "fixed left-1/2 top-1/2 z-50 flex max-h-[calc(100vh-2rem)] w-full max-w-lg flex-col overflow-hidden",
          "rounded-xl border border-border bg-bg-modal text-ink shadow-lg focus:outline-none",
          "data-[state=closed]:animate-dialog-out data-[state=open]:animate-dialog-in",
          className,
        )}
        {...props}
        onOpenAutoFocus={(event) => {
          focusReturn.onOpenAutoFocus();
          onOpenAutoFocus?.(event);
        }}
        onCloseAutoFocus={(event) => {
          onCloseAutoFocus?.(event);
          if (!event.defaultPrevented) focusReturn.onCloseAutoFocus(event);
        }}
      >
        {children}
        <DialogPrimitive.Close
          aria-label="关闭"
          className="ui-interactive absolute right-3 top-3 flex h-7 w-7 items-center justify-center rounded-sm text-ink-3 hover:bg-bg-hover hover:text-ink"
        >
          <X aria-hidden size={15} />
        </DialogPrimitive.Close>
      </DialogPrimitive.Content>
    </DialogPrimitive.Portal>
  );
});

export interface DialogHeaderProps {
  title: ReactNode;
  description?: ReactNode;
}

export function DialogHeader({ title, description }: DialogHeaderProps) {
  return (
    <div className="shrink-0 border-b border-border-hairline px-5 py-4 pr-12">
      <DialogPrimitive.Title className="text-[15px] font-semibold text-ink">{title}</DialogPrimitive.Title>
      {description !== undefined && (
        <DialogPrimitive.Description className="mt-1 text-[13px] text-ink-3">{description}</DialogPrimitive.Description>
      )}
    </div>
  );
}

export function DialogFooter({ className, ...props }: HTMLAttributes<HTMLDivElement>) {
  return (
    <div
      className={cn("flex shrink-0 items-center justify-end gap-2 border-t border-border-hairline px-5 py-3", className)}
      {...props}
    />
  );
}
