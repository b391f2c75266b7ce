import { useRef } from "react";
import { SLOT_SIZE } from "./logoLook";
import { useLogoSticker } from "./useLogoSticker";

/** The product mark in the sidebar's head: a sticker that peels (148 × 36 px, empty without the sticker). */
export function SidebarLogo() {
  const slot = useRef<HTMLDivElement>(null);
  const unclipped = useLogoSticker(slot);
  return (
    <h1 className="m-0 shrink-0" aria-label="Korvel">
      <div
        ref={slot}
        data-logo-slot
        data-unclipped={unclipped || undefined}
        title="拖拽撕开 · 点击也会动"
        className={`relative select-none ${unclipped ? "z-20 overflow-visible" : "overflow-hidden"}`}
        style={{ width: SLOT_SIZE.width, height: SLOT_SIZE.height }}
      />
    </h1>
  );
}
