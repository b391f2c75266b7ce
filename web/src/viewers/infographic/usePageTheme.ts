import { useEffect, useState } from "react";

export type PageTheme = "light" | "dark";

const readTheme = (): PageTheme => (document.documentElement.getAttribute("data-theme") === "dark" ? "dark" : "light");

/** The page's theme, followed live through the root element's "data-theme". */
export function usePageTheme(): PageTheme {
  const [theme, setTheme] = useState(readTheme);
  useEffect(() => {
    const observer = new MutationObserver(() => setTheme(readTheme()));
    observer.observe(document.documentElement, { attributes: true, attributeFilter: ["data-theme"] });
    return () => observer.disconnect();
  }, []);
  return theme;
}
