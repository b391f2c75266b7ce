import { useState } from "react";
import { apiClient } from "../../api";
import { Button } from "../../shared/Button";
import { errorMessage } from "../errorText";
import { relPathOf, type SkillFile } from "./fileTree";
import { SkillFileView } from "./SkillFileView";

export interface SkillFilePaneProps {
  skillName: string;
  file: SkillFile;
  editing: boolean;
  onEditingChange: (editing: boolean) => void;
  /** The number of saves in this dialog. */
  revision: number;
  onSaved: () => void;
}

/** The chosen file: its bar, then the view or the text being edited. */
export function SkillFilePane({ skillName, file, editing, onEditingChange, revision, onSaved }: SkillFilePaneProps) {
  const [text, setText] = useState("");
  const [busy, setBusy] = useState<"" | "loading" | "saving">("");
  const [error, setError] = useState("");

  const edit = async () => {
    setBusy("loading");
    setError("");
    try {
      setText(await apiClient.fileText(file.path));
      onEditingChange(true);
    } catch (failure) {
      setError(errorMessage(failure));
    } finally {
      setBusy("");
    }
  };
  const save = async () => {
    setBusy("saving");
    setError("");
    try {
      await apiClient.skills.saveFile(skillName, relPathOf(file), text);
      onSaved();
      onEditingChange(false);
    } catch (failure) {
      setError(errorMessage(failure));
    } finally {
      setBusy("");
    }
  };

  return (
    <div className="flex min-h-0 flex-1 flex-col">
      <div className="flex shrink-0 items-center gap-2 border-b border-border-hairline px-4 py-2">
        <span className="min-w-0 flex-1 truncate font-mono text-[12px] text-ink-2">{relPathOf(file)}</span>
        {editing ? (
          <>
            <Button size="sm" onClick={() => (onEditingChange(false), setError(""))} disabled={busy !== ""}>
              取消
            </Button>
            <Button size="sm" variant="primary" onClick={() => void save()} disabled={busy !== ""}>
              {busy === "saving" ? "保存中…" : "保存"}
            </Button>
          </>
        ) : (
          <Button size="sm" onClick={() => void edit()} disabled={busy !== ""}>
            {busy === "loading" ? "加载中…" : "编辑"}
          </Button>
        )}
      </div>
      {error && (
        <p role="alert" className="shrink-0 px-4 py-1 text-[12px] text-red-600">
          {error}
        </p>
      )}
      <div className="min-h-0 flex-1 overflow-auto">
        {editing ? (
          <textarea
            aria-label="文件内容"
            value={text}
            onChange={(event) => setText(event.target.value)}
            className="h-full min-h-[300px] w-full resize-none bg-bg p-4 font-mono text-[12px] text-ink outline-none"
          />
        ) : (
          <SkillFileView path={file.path} kind={/\.md$/i.test(file.name) ? "markdown" : "code"} revision={revision} />
        )}
      </div>
    </div>
  );
}
