import * as SwitchPrimitive from "@radix-ui/react-switch";
import { Loader2 } from "lucide-react";

export interface SwitchProps {
  checked: boolean;
  onCheckedChange: (checked: boolean) => void;
  disabled?: boolean;
  /** A change is on its way: a spinner stands before the switch. */
  busy?: boolean;
  "aria-label": string;
}

/** An on/off switch: the knob rests at the left of the track when off and at the right when on. */
export function Switch({ checked, onCheckedChange, disabled, busy = false, "aria-label": label }: SwitchProps) {
  return (
    <>
      {busy && <Loader2 aria-hidden size={13} className="shrink-0 animate-spin text-ink-4" />}
      <SwitchPrimitive.Root
        checked={checked}
        onCheckedChange={onCheckedChange}
        disabled={disabled}
        aria-label={label}
        aria-busy={busy || undefined}
        className="ui-interactive inline-flex h-5 w-9 shrink-0 items-center rounded-full bg-border-strong p-0.5 data-[state=checked]:bg-accent disabled:cursor-not-allowed disabled:opacity-60"
      >
        <SwitchPrimitive.Thumb className="pointer-events-none block h-4 w-4 rounded-full bg-white shadow transition-transform duration-150 ease-out motion-reduce:transition-none data-[state=checked]:translate-x-4" />
      </SwitchPrimitive.Root>
    </>
  );
}
