import { FolderOpen } from "lucide-react";
import { lazy, Suspense, useRef, useState } from "react";
import { apiClient } from "../api";
import { isRecord } from "../api/json";
import { pickDirectory } from "../shell/pickDirectory";
import { isInShell } from "../shell/platform";
import { Button } from "../shared/Button";
import { useWorkStore, workStore, type WorkProject } from "../stores/workStore";
import { actionError } from "./actionError";
import { CreateDialogFrame } from "./CreateDialogFrame";
import { isSubmitChord } from "./dialogKeys";
import { DraftFields } from "./DraftFields";
import { useCreateDialog } from "./useCreateDialog";

const DirectoryPicker = lazy(() => import("../shared/DirectoryPicker"));

const lastComponent = (path: string) => path.replace(/[\\/]+$/, "").split(/[\\/]/).pop() || path;

/** Creates a project from a title, an optional description and a local folder. */
export default function CreateProjectDialog() {
  const open = useWorkStore((s) => s.createOpen);
  const [title, setTitle] = useState("");
  const [description, setDescription] = useState("");
  const [folder, setFolder] = useState("");
  const [pickerOpen, setPickerOpen] = useState(false);
  const titleField = useRef<HTMLInputElement>(null);
  const close = () => workStore.setCreateOpen(false);
  const { error, setError, submitting, submit: create } = useCreateDialog(
    open,
    close,
    () => {
      setTitle("");
      setDescription("");
      setFolder("");
    },
    titleField,
  );
  const canSubmit = title.trim() !== "" && folder.trim() !== "" && !submitting;

  const chooseFolder = async () => {
    if (!isInShell()) return setPickerOpen(true);
    try {
      const picked = await pickDirectory();
      if (picked) setFolder(picked);
    } catch (failure) {
      setError(actionError(failure, "无法打开目录选择"));
    }
  };

  const submit = async () => {
    if (!canSubmit) return;
    await create(async () => {
      const answer = await apiClient.work.createProject({ name: title.trim(), description: description.trim(), work_dir: folder });
      if (!isRecord(answer) || typeof answer.id !== "string") throw new Error("项目格式错误");
      workStore.addProject(answer as WorkProject);
    }, "创建项目失败");
  };

  return (
    <CreateDialogFrame
      open={open}
      onClose={close}
      onSubmit={() => void submit()}
      canSubmit={canSubmit}
      place="Work"
      title="新建项目"
      submitLabel="创建项目"
      error={error}
      choices={
        <Button
          size="sm"
          variant="ghost"
          title={folder || "选择本地项目路径（与 Chat 相同：客户端用系统对话框）"}
          onClick={() => void chooseFolder()}
          className="min-w-0 max-w-[260px]"
        >
          <FolderOpen aria-hidden size={13} />
          <span className="truncate">{folder ? lastComponent(folder) : "本地路径"}</span>
          {!folder && <span className="text-[11px] text-ink-4">必选</span>}
        </Button>
      }
      extra={
        pickerOpen && (
          <Suspense fallback={null}>
            <DirectoryPicker
              open
              initialPath={folder || "~"}
              onClose={() => setPickerOpen(false)}
              onPick={setFolder}
              listFolder={(path) => apiClient.fsList(path, false)}
            />
          </Suspense>
        )
      }
    >
      <DraftFields
        titleRef={titleField}
        title={{
          label: "项目标题",
          placeholder: "项目标题",
          value: title,
          onChange: setTitle,
          onKeyDown: (event) => {
            if (event.key === "Enter" && !event.shiftKey && !isSubmitChord(event)) void submit();
          },
        }}
        description={{ label: "项目描述", placeholder: "添加描述（可选）", value: description, onChange: setDescription, rows: 3 }}
      />
    </CreateDialogFrame>
  );
}
