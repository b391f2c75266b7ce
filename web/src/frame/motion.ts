// Entrance and exit animations of the frame's own elements, through the Web
// Animations API; nothing moves when the user asks for reduced motion.

export const FRAME_EASE = "cubic-bezier(0.22, 1, 0.36, 1)";

/** Width changes of the columns while a view or the file panel changes. */
export const ANIMATED_WIDTH = "transition-[width] duration-200 ease-[cubic-bezier(0.22,1,0.36,1)] motion-reduce:transition-none";

function reducedMotion(): boolean {
  return typeof window.matchMedia === "function" && window.matchMedia("(prefers-reduced-motion: reduce)").matches;
}

/** Runs the animation, whose last frame holds until it is cancelled; null when nothing moves. */
export function animate(element: Element | null, keyframes: Keyframe[], options: KeyframeAnimationOptions): Animation | null {
  if (!element || reducedMotion() || typeof element.animate !== "function") return null;
  return element.animate(keyframes, { fill: "both", ...options });
}

export const fadeIn = (element: Element | null) =>
  animate(element, [{ opacity: 0 }, { opacity: 1 }], { duration: 300, delay: 50, easing: FRAME_EASE });

export const fadeOut = (element: Element | null) =>
  animate(element, [{ opacity: 1 }, { opacity: 0 }], { duration: 140, easing: "ease-out" });

export const slideIn = (element: Element | null) =>
  animate(element, [{ opacity: 0, transform: "translateY(-6px)" }, { opacity: 1, transform: "none" }], {
    duration: 150,
    easing: FRAME_EASE,
  });
