import { Plus } from "lucide-react";
import { useCallback, useRef, useState } from "react";
import { apiClient } from "../../api";
import { Button } from "../../shared/Button";
import { AdminPageHeader } from "../AdminPageHeader";
import { errorText } from "../errorText";
import { NoticeBox } from "../NoticeBox";
import { PageList } from "../PageList";
import { useNotice } from "../useNotice";
import { useServerList } from "../useServerList";
import { columnsByWindow, WindowedCards } from "../WindowedCards";
import { RunDialog } from "./RunDialog";
import { RunSection } from "./RunSection";
import { ScheduleEditor } from "./ScheduleEditor";
import { readRuns, readTasks, type Run, type Task } from "./scheduleModel";
import { TaskCard } from "./TaskCard";
import { useLiveRun } from "./useLiveRun";

type Editor = { task: Task | null } | null;

/** "定时任务": scheduled agent tasks and HTTP monitors, their runs, and running one now. */
export default function ScheduleAdmin() {
  const { items: tasks, error, reload: load } = useServerList(() => apiClient.listSchedules(), readTasks);
  const [selected, setSelected] = useState<string | null>(null);
  const [runs, setRuns] = useState<Run[] | null>(null);
  const [runsError, setRunsError] = useState("");
  const [runsLoading, setRunsLoading] = useState(false);
  const loadingRuns = useRef(false);
  const [editor, setEditor] = useState<Editor>(null);
  const [openRun, setOpenRun] = useState<Run | null>(null);
  const [notice, showNotice] = useNotice(1_500);

  const loadRuns = useCallback(async (taskId: string) => {
    if (loadingRuns.current) return;
    loadingRuns.current = true;
    setSelected(taskId);
    setRunsLoading(true);
    try {
      setRuns(readRuns(await apiClient.listScheduleRuns(taskId)));
      setRunsError("");
    } catch (failure) {
      // What was shown stays; the error shows only where nothing was yet.
      setRunsError(errorText(failure));
    } finally {
      loadingRuns.current = false;
      setRunsLoading(false);
    }
  }, []);

  const [live, startRun] = useLiveRun({ ownEnd: (taskId) => void loadRuns(taskId), anyEnd: () => void load() });

  const act = async (word: string, action: () => Promise<unknown>) => {
    try {
      await action();
    } catch (failure) {
      window.alert(`${word}失败：${errorText(failure)}`);
    }
    await load();
  };
  const remove = (task: Task) => {
    if (!window.confirm(`确认删除任务「${task.name}」？`)) return;
    void act("删除", async () => {
      await apiClient.deleteSchedule(task.id);
      if (selected === task.id) setSelected(null);
    });
  };
  const runNow = (task: Task) => {
    void loadRuns(task.id);
    startRun(task.id);
    showNotice({ text: "已开始运行", tone: "success" });
  };

  const selectedTask = tasks?.find((task) => task.id === selected);
  return (
    <div>
      <AdminPageHeader
        title="定时任务"
        description="定时触发 Agent 任务与 HTTP 监控，并保留执行记录"
        actions={
          <Button variant="primary" onClick={() => setEditor({ task: null })}>
            <Plus aria-hidden size={14} /> 新建任务
          </Button>
        }
      />
      <div className="flex flex-col gap-4 px-7 py-5">
        <PageList
          list={tasks}
          error={error}
          empty={<div className="rounded-lg border border-dashed border-border py-12 text-center text-[13px] text-ink-4">暂无定时任务，点击右上角「新建任务」开始</div>}
        >
          {(list) => (
            <WindowedCards
              items={list}
              keyOf={(task) => task.id}
              columnsFor={columnsByWindow}
              rowEstimate={190}
              renderCard={(task, place) => (
                <TaskCard
                  task={task}
                  place={place}
                  running={live?.taskId === task.id}
                  onToggle={() => void act("切换", () => apiClient.toggleSchedule(task.id))}
                  onEdit={() => setEditor({ task })}
                  onLogs={() => void loadRuns(task.id)}
                  onRun={() => runNow(task)}
                  onDelete={() => remove(task)}
                />
              )}
            />
          )}
        </PageList>
        {selectedTask && (
          <RunSection
            task={selectedTask}
            runs={runs}
            error={runsError}
            loading={runsLoading}
            live={live}
            onRefresh={() => void loadRuns(selectedTask.id)}
            onClose={() => setSelected(null)}
            onOpenRun={setOpenRun}
          />
        )}
      </div>
      {editor && <ScheduleEditor task={editor.task} onClose={() => setEditor(null)} onSaved={() => (setEditor(null), void load())} />}
      <RunDialog run={openRun} onClose={() => setOpenRun(null)} />
      <NoticeBox notice={notice} />
    </div>
  );
}
