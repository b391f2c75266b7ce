// Generated requirements of one Work project ("p-site") for the Work benchmarks, as the server
// lists them. Self-contained, so a shell page script can carry it as its source text.

export function requirement(n) {
  return {
    id: "r-" + n,
    project_id: "p-site",
    title: "需求 " + n + "：整理首页的导航与页脚",
    description: "第 " + n + " 条：把旧的导航换成新的分组，并检查移动端的显示",
    kind: "simple",
    status: ["todo", "running", "done", "failed"][n % 4],
    rating: ["low", "normal", "high", "critical"][n % 4],
    exec_backend: "korvel",
    created_at: "2026-01-01T00:00:00Z",
    updated_at: "2026-03-01T08:00:00Z",
  };
}
