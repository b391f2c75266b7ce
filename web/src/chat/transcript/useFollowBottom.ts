import { useEffect, useRef, type RefObject } from "react";
import { followBottom, type BottomFollower } from "./followBottom";

/**
 * Follows the end of `viewport` as `content` grows (see followBottom); a run that starts goes to
 * the end. The returned function goes to the end and follows it again.
 */
export function useFollowBottom(viewport: RefObject<HTMLElement>, content: RefObject<HTMLElement>, running: boolean): (behavior?: ScrollBehavior) => void {
  const follower = useRef<BottomFollower | null>(null);
  useEffect(() => {
    if (!viewport.current || !content.current) return;
    const current = followBottom(viewport.current, content.current);
    follower.current = current;
    return () => {
      current.stop();
      follower.current = null;
    };
  }, [viewport, content]);
  useEffect(() => {
    if (running) follower.current?.resume();
  }, [running]);
  return useRef((behavior?: ScrollBehavior) => follower.current?.resume(behavior)).current;
}
