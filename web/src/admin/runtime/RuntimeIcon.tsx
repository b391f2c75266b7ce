import { CircleDot } from "lucide-react";
import { ProviderIcon } from "../../shared/ProviderIcon";
import { runtimeIcon, type Runtime } from "./runtimeModel";

/** The runtime's mark: the system's own, the maker's logo, or nothing. */
export function RuntimeIcon({ runtime, size = 18 }: { runtime: Runtime; size?: number }) {
  const icon = runtimeIcon(runtime);
  if (icon === "korvel") return <CircleDot aria-hidden size={size} className="shrink-0 text-accent" />;
  if (icon) return <ProviderIcon id={icon} size={size} plain />;
  return <span aria-hidden className="shrink-0" style={{ width: size, height: size }} />;
}
