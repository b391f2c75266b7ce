// How the working-folder button names the folder.

export const NO_WORK_DIR_TITLE = "选择工作目录：选定后该会话的文件读写与命令都在此目录执行";

export function workDirName(path: string): string {
  const segments = path.replace(/\\/g, "/").split("/").filter((segment) => segment !== "");
  return segments.at(-1) ?? path;
}

export const workDirLabel = (path: string) => (path ? workDirName(path) : "选择工作目录");
export const workDirTitle = (path: string) => path || NO_WORK_DIR_TITLE;
export const workDirAria = (path: string) => (path ? `更换工作目录，当前为 ${path}` : "选择工作目录");
