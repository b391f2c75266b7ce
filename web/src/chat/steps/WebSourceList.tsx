import { Globe } from "lucide-react";
import { useState } from "react";
import { moreSourcesText, SOURCES_SHOWN_FIRST, type WebSource } from "./webSources";

/** The pages a web search found: the first five, then the rest on request. */
export function WebSourceList({ sources }: { sources: WebSource[] }) {
  const [all, setAll] = useState(false);
  const shown = all ? sources : sources.slice(0, SOURCES_SHOWN_FIRST);
  const rest = sources.length - shown.length;
  return (
    <ul className="my-1 space-y-0.5 text-[12px]" aria-label="来源">
      {shown.map((source) => (
        <li key={source.url}>
          <a href={source.url} target="_blank" rel="noopener noreferrer" className="flex items-center gap-1.5 rounded-xs px-1 py-0.5 hover:bg-bg-hover">
            <Globe aria-hidden size={11} className="shrink-0 text-ink-4" />
            <span className="min-w-0 truncate text-ink-2">{source.title}</span>
            <span className="shrink-0 text-ink-4">{source.domain}</span>
          </a>
        </li>
      ))}
      {rest > 0 && (
        <li>
          <button type="button" onClick={() => setAll(true)} className="px-1 py-0.5 text-accent hover:underline">
            {moreSourcesText(rest)}
          </button>
        </li>
      )}
    </ul>
  );
}
