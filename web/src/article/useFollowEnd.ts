// Following the end of a growing article while the user is near the end. A new
// conversation starts at the top and is followed only after the user has scrolled
// to its end once.

import { useEffect, useLayoutEffect, useRef, type RefObject, type UIEvent } from "react";

const NEAR_END_PX = 48;
const MAX_FOLLOWED_GROWTH = 600;

export function useFollowEnd(area: RefObject<HTMLElement | null>, text: string, conversation: string | null) {
  const following = useRef(false);
  const lastLength = useRef(0);

  useLayoutEffect(() => {
    area.current?.scrollTo({ top: 0 });
    following.current = false;
    lastLength.current = 0;
  }, [area, conversation]);

  useEffect(() => {
    const growth = text.length - lastLength.current;
    lastLength.current = text.length;
    const element = area.current;
    if (element && following.current && growth > 0 && growth < MAX_FOLLOWED_GROWTH) {
      element.scrollTo({ top: element.scrollHeight });
    }
  }, [area, text]);

  return (event: UIEvent<HTMLElement>) => {
    const element = event.currentTarget;
    following.current = element.scrollHeight - element.scrollTop - element.clientHeight < NEAR_END_PX;
  };
}
