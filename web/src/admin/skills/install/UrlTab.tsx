import { useState } from "react";
import { apiClient } from "../../../api";
import { Button } from "../../../shared/Button";
import { errorMessage } from "../../errorText";
import { installRequest, readPreview, type SkillPreview } from "./preview";
import { PreviewBox } from "./PreviewBox";
import { RedLine } from "./RedLine";
import { slugOf } from "./slug";
import { Spinner } from "./Spinner";

/** One definition file fetched from an address, previewed, then installed. */
export function UrlTab({ onInstalled }: { onInstalled: () => void }) {
  const [url, setUrl] = useState("");
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState("");
  const [preview, setPreview] = useState<SkillPreview | null>(null);
  const [slug, setSlug] = useState("");

  const fetchPreview = async () => {
    if (busy || !url.trim()) return;
    setBusy(true);
    setError("");
    setPreview(null);
    try {
      const answer = readPreview(await apiClient.skills.fetchPreview(url.trim()));
      setPreview(answer);
      setSlug(slugOf(answer.title));
    } catch (failure) {
      setError(errorMessage(failure));
    } finally {
      setBusy(false);
    }
  };
  const install = async () => {
    if (!preview) return;
    setBusy(true);
    setError("");
    try {
      await apiClient.skills.install(installRequest(preview, slug));
      onInstalled();
    } catch (failure) {
      setError(errorMessage(failure));
      setBusy(false);
    }
  };

  return (
    <div>
      <p className="text-[12px] text-ink-3">从指定 URL 获取单个 `.md` 技能描述文件，在线预览并安装。</p>
      <div className="mt-3 flex gap-2">
        <input
          aria-label="技能文件地址"
          value={url}
          onChange={(event) => setUrl(event.target.value)}
          onKeyDown={(event) => event.key === "Enter" && void fetchPreview()}
          placeholder="https://raw.githubusercontent.com/owner/repo/main/skill.md"
          className="h-8 min-w-0 flex-1 rounded-md border border-border bg-bg-elev px-2 text-[13px] text-ink outline-none focus:border-accent"
        />
        <Button onClick={() => void fetchPreview()} disabled={busy || !url.trim()}>
          {busy && !preview ? <Spinner /> : null}获取
        </Button>
      </div>
      <RedLine message={error} />
      {preview && <PreviewBox preview={preview} slug={slug} onSlugChange={setSlug} busy={busy} onInstall={() => void install()} />}
    </div>
  );
}
