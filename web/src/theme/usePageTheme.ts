import { useEffect, useState } from "react";
import type { AppliedTheme } from "./themeMode";

const themeOfPage = (): AppliedTheme => (document.documentElement.getAttribute("data-theme") === "dark" ? "dark" : "light");

/** "dark" while the page's root element says so, else "light"; follows changes. */
export function usePageTheme(): AppliedTheme {
  const [theme, setTheme] = useState(themeOfPage);
  useEffect(() => {
    const observer = new MutationObserver(() => setTheme(themeOfPage()));
    observer.observe(document.documentElement, { attributes: true, attributeFilter: ["data-theme"] });
    return () => observer.disconnect();
  }, []);
  return theme;
}
