import { useRef, useState } from "react";
import { apiClient } from "../../../api";
import { errorMessage } from "../../errorText";
import { SegmentedFilter } from "../../SegmentedFilter";
import { installRequest, readPreview, type SkillPreview } from "./preview";
import { PreviewBox } from "./PreviewBox";
import { RedLine } from "./RedLine";
import { slugOf } from "./slug";
import { Spinner } from "./Spinner";

type UploadMode = "file" | "folder";

const MODES: ReadonlyArray<{ value: UploadMode; label: string }> = [
  { value: "file", label: "单文件 .md" },
  { value: "folder", label: "文件夹（含脚本）" },
];

const ZONE = "ui-interactive flex w-full flex-col items-center gap-1 rounded-lg border-2 border-dashed border-border px-4 py-8 text-[13px] text-ink-3 hover:border-accent";

/** The user's own files: one Markdown definition, or a folder with its SKILL.md. */
export function UploadTab({ onInstalled }: { onInstalled: () => void }) {
  const [mode, setMode] = useState<UploadMode>("file");
  const [files, setFiles] = useState<File[]>([]);
  const [parsing, setParsing] = useState(false);
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState("");
  const [preview, setPreview] = useState<SkillPreview | null>(null);
  const [slug, setSlug] = useState("");
  const chooser = useRef<HTMLInputElement>(null);

  const switchMode = (next: UploadMode) => {
    setMode(next);
    setFiles([]);
    setPreview(null);
    setError("");
  };
  const upload = async (chosen: File[]) => {
    const [first] = chosen;
    if (!first) return;
    setFiles(chosen);
    setParsing(true);
    setError("");
    setPreview(null);
    try {
      const answer = readPreview(mode === "file" ? await apiClient.skills.upload(first) : await apiClient.skills.uploadBundle(chosen));
      setPreview(answer);
      setSlug(slugOf(answer.title));
    } catch (failure) {
      setError(errorMessage(failure));
    } finally {
      setParsing(false);
    }
  };
  const install = async () => {
    if (!preview) return;
    setBusy(true);
    setError("");
    try {
      if (mode === "folder") await apiClient.skills.installBundle(slug, files);
      else await apiClient.skills.install(installRequest(preview, slug));
      onInstalled();
    } catch (failure) {
      setError(errorMessage(failure));
      setBusy(false);
    }
  };
  const fileCount = preview?.file_count ?? files.length;

  return (
    <div>
      <SegmentedFilter aria-label="上传方式" value={mode} options={MODES} onChange={switchMode} />
      <p className="mt-3 text-[12px] text-ink-3">
        {mode === "file" ? "上传本地 `.md` 文件直接安装为 skill 技能包。" : "上传包含 `SKILL.md` 的文件夹，支持 `scripts/`、`references/` 等子目录。"}
      </p>
      <input
        key={mode}
        ref={chooser}
        type="file"
        hidden
        data-upload-input={mode}
        {...(mode === "file" ? { accept: ".md" } : { webkitdirectory: "", multiple: true })}
        onChange={(event) => void upload([...(event.target.files ?? [])])}
      />
      <button
        type="button"
        className={`${ZONE} mt-3`}
        onClick={() => chooser.current?.click()}
        onDragOver={(event) => mode === "file" && event.preventDefault()}
        onDrop={(event) => {
          if (mode !== "file") return;
          event.preventDefault();
          void upload([...event.dataTransfer.files].slice(0, 1));
        }}
      >
        {mode === "file" ? (files[0]?.name ?? "点击或拖拽 .md 文件到此处") : files.length > 0 ? `已选择文件夹（${files.length} 个文件）` : "点击选择文件夹"}
        {mode === "folder" && <span className="text-[11px] text-ink-4">文件夹根目录需包含 SKILL.md</span>}
      </button>
      {parsing && (
        <p role="status" className="mt-3 flex items-center text-[12px] text-ink-3">
          <Spinner /> 解析中...
        </p>
      )}
      <RedLine message={error} />
      {preview && (
        <PreviewBox
          preview={preview}
          slug={slug}
          onSlugChange={setSlug}
          busy={busy}
          onInstall={() => void install()}
          note={mode === "folder" && fileCount > 0 && <p className="text-[12px] text-ink-3">共解析到 {fileCount} 个相关文件（含 SKILL.md 技能定义）</p>}
        />
      )}
    </div>
  );
}
