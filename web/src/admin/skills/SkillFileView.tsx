import { useEffect, useState } from "react";
import { apiClient } from "../../api";
import { errorMessage } from "../errorText";

export interface SkillFileViewProps {
  path: string;
  /** Markdown ("md" files) or code. */
  kind: "markdown" | "code";
  /** Changes after every save, so that no text read before it is shown. */
  revision: number;
}

/** A skill file shown read-only: its text as the file route serves it. */
export function SkillFileView({ path, kind, revision }: SkillFileViewProps) {
  const [text, setText] = useState<string | null>(null);
  const [error, setError] = useState("");
  useEffect(() => {
    let shown = true;
    setText(null);
    setError("");
    apiClient.fileText(path).then(
      (body) => shown && setText(body),
      (failure) => shown && setError(errorMessage(failure)),
    );
    return () => {
      shown = false;
    };
  }, [path, revision]);
  if (error) return <p className="p-4 text-[13px] text-red-600">{error}</p>;
  if (text === null) return <p className="p-4 text-[13px] text-ink-4">加载中…</p>;
  return (
    <pre data-skill-file-view={kind} className="whitespace-pre-wrap p-4 font-mono text-[12px] leading-relaxed text-ink [overflow-wrap:anywhere]">
      {text}
    </pre>
  );
}
