import { useEffect, useState } from "react";

const DARK_QUERY = "(prefers-color-scheme: dark)";

/** Dark when the page's theme attribute or class says so, else when the system prefers it. */
function pageIsDark(): boolean {
  const root = document.documentElement;
  const attribute = root.getAttribute("data-theme");
  if (attribute === "dark" || attribute === "light") return attribute === "dark";
  if (root.classList.contains("dark")) return true;
  if (root.classList.contains("light")) return false;
  return window.matchMedia?.(DARK_QUERY).matches ?? false;
}

/** Whether the page shows its dark theme, following every change. */
export function usePageIsDark(): boolean {
  const [dark, setDark] = useState(pageIsDark);
  useEffect(() => {
    const update = () => setDark(pageIsDark());
    const observer = new MutationObserver(update);
    observer.observe(document.documentElement, { attributes: true, attributeFilter: ["data-theme", "class"] });
    const query = window.matchMedia?.(DARK_QUERY);
    query?.addEventListener("change", update);
    return () => {
      observer.disconnect();
      query?.removeEventListener("change", update);
    };
  }, []);
  return dark;
}
