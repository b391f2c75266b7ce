import { describe, expect, it, vi } from "vitest";
import { createWorkStore, type WorkApi } from "./workStore";

const project = (id: string) => ({ id, name: id, description: "", work_dir: `/w/${id}` });
const requirement = (id: string) => ({ id, title: id });

function makeStore() {
  const api = {
    listProjects: vi.fn<WorkApi["listProjects"]>(async () => [project("a"), project("b")]),
    listRequirements: vi.fn<WorkApi["listRequirements"]>(async () => [requirement("r1"), requirement("r2")]),
  };
  return { api, store: createWorkStore(api) };
}

describe("projects", () => {
  it.each([
    ["no selection: the first", "", undefined, "a"],
    ["a kept selection", "b", undefined, "b"],
    ["a selection deleted elsewhere: the first", "gone", undefined, "a"],
    ["a preferred id", "a", "b", "b"],
  ])("%s", async (_name, selected, preferred, expected) => {
    const { store } = makeStore();
    store.selectProject(selected);
    await store.loadProjects(preferred);
    expect(store.getState()).toMatchObject({ selectedProjectId: expected, loadingProjects: false, projectError: "" });
  });

  it("an empty list leaves no selection; a failure keeps the list and says why", async () => {
    const { api, store } = makeStore();
    await store.loadProjects();
    api.listProjects.mockRejectedValueOnce(new Error("500 Internal Server Error"));
    await store.loadProjects();
    expect(store.getState()).toMatchObject({ projectError: "500 Internal Server Error", loadingProjects: false });
    expect(store.getState().projects).toHaveLength(2);
    api.listProjects.mockResolvedValueOnce([]);
    await store.loadProjects();
    expect(store.getState()).toMatchObject({ projects: [], selectedProjectId: "" });
  });

  it("the list is null until the first answer, and stays null after a failed first load", async () => {
    const { api, store } = makeStore();
    expect(store.getState()).toMatchObject({ projects: null, requirements: null });
    api.listProjects.mockRejectedValueOnce(new Error("502 Bad Gateway"));
    await store.loadProjects();
    expect(store.getState()).toMatchObject({ projects: null, projectError: "502 Bad Gateway" });
    await store.loadProjects();
    expect(store.getState()).toMatchObject({ projectError: "" });
    expect(store.getState().projects).toHaveLength(2);
  });

  it("adds first, replaces in place, removes the selected one for the first remaining", async () => {
    const { store } = makeStore();
    await store.loadProjects();
    await store.loadRequirements("a");
    store.addProject(project("c"));
    expect(store.getState()).toMatchObject({ selectedProjectId: "c", requirements: null, selectedRequirementId: "" });
    expect(store.getState().projects?.map((p) => p.id)).toEqual(["c", "a", "b"]);
    store.replaceProject({ ...project("a"), name: "A2" });
    expect(store.getState().projects?.[1]?.name).toBe("A2");
    store.removeProject("c");
    expect(store.getState().selectedProjectId).toBe("a");
  });
});

describe("requirements", () => {
  it("selects only a preferred or kept requirement, never the first by itself", async () => {
    const { store } = makeStore();
    store.selectProject("a");
    await store.loadRequirements("a");
    expect(store.getState().selectedRequirementId).toBe("");
    await store.loadRequirements("a", "r2");
    expect(store.getState().selectedRequirementId).toBe("r2");
  });

  it("drops a slow answer for a project that is no longer selected", async () => {
    let answer!: (items: unknown) => void;
    const { api, store } = makeStore();
    api.listRequirements.mockImplementationOnce(() => new Promise((resolve) => (answer = resolve)));
    store.selectProject("a");
    const slow = store.loadRequirements("a");
    store.selectProject("b");
    answer([requirement("late")]);
    await slow;
    expect(store.getState()).toMatchObject({ requirements: null, selectedProjectId: "b" });
  });

  it("only the newest request clears the loading flag", async () => {
    let first!: (items: unknown) => void;
    const { api, store } = makeStore();
    api.listRequirements.mockImplementationOnce(() => new Promise((resolve) => (first = resolve)));
    store.selectProject("a");
    const older = store.loadRequirements("a");
    let second!: (items: unknown) => void;
    api.listRequirements.mockImplementationOnce(() => new Promise((resolve) => (second = resolve)));
    const newer = store.loadRequirements("a");
    first([requirement("old")]);
    await older;
    expect(store.getState()).toMatchObject({ loadingRequirements: true, requirements: null });
    second([requirement("new")]);
    await newer;
    expect(store.getState()).toMatchObject({ loadingRequirements: false });
    expect(store.getState().requirements?.map((r) => r.id)).toEqual(["new"]);
  });

  it("upserts in place or first with selection; removal selects the first remaining", async () => {
    const { store } = makeStore();
    store.selectProject("a");
    await store.loadRequirements("a", "r1");
    store.upsertRequirement({ id: "r2", title: "changed" });
    expect(store.getState()).toMatchObject({ selectedRequirementId: "r1" });
    store.upsertRequirement({ id: "r3" });
    expect(store.getState().requirements?.map((r) => r.id)).toEqual(["r3", "r1", "r2"]);
    expect(store.getState().selectedRequirementId).toBe("r3");
    store.removeRequirement("r3");
    expect(store.getState().selectedRequirementId).toBe("r1");
  });

  it("a project's requirements are null until its own first answer", async () => {
    const { store } = makeStore();
    store.selectProject("a");
    await store.loadRequirements("a");
    expect(store.getState().requirements).toHaveLength(2);
    store.selectProject("b");
    expect(store.getState().requirements).toBeNull();
    store.upsertRequirement({ id: "made" });
    expect(store.getState().requirements?.map((r) => r.id)).toEqual(["made"]);
  });

  it("a failed list keeps the previous list and sets the error", async () => {
    const { api, store } = makeStore();
    store.selectProject("a");
    await store.loadRequirements("a");
    api.listRequirements.mockRejectedValueOnce(new Error("404 Not Found"));
    await store.loadRequirements("a");
    expect(store.getState()).toMatchObject({ requirementError: "404 Not Found", loadingRequirements: false });
    expect(store.getState().requirements).toHaveLength(2);
  });
});
