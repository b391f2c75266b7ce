import { describe, expect, it } from "vitest";
import { skillLook } from "../../shared/skillIcons";
import { skillTitle } from "../../shared/skillTitle";
import { buildTree, preselectedFile, type SkillFile, type TreeNode } from "./fileTree";
import { filterSkills, missingPill, readSkills } from "./skillModel";

const skills = readSkills([
  { name: "a", title: "Alpha", description: "reads PDF", enabled: true, builtin: true, env_ok: true },
  { name: "b", title: "", description: "", enabled: false, builtin: true, env_ok: false, missing: ["node", "git"] },
  { name: "c", title: "Gamma", description: "", enabled: false, builtin: false, env_ok: false, missing: [] },
]);

describe("skills", () => {
  it.each([
    ["", "all", ["a", "b", "c"]],
    ["", "off", ["b", "c"]],
    ["", "on", ["a"]],
    ["pdf", "all", ["a"]],
    ["GAMMA", "all", ["c"]],
    ["gamma", "on", []],
  ] as const)("search %j with filter %s shows %j", (search, filter, names) => {
    expect(filterSkills(skills, search, filter).map((skill) => skill.name)).toEqual(names);
  });

  it("the missing pill names the first requirement and counts the rest; none when the environment is complete", () => {
    expect(skills.map(missingPill)).toEqual([null, { text: "缺 node +1", tooltip: "缺少依赖：node、git" }, null]);
    expect(missingPill({ ...skills[1]!, missing: ["node"] })?.text).toBe("缺 node");
  });

  it("the display title falls back to the name; the icon to a wrench labelled with the name", () => {
    expect(skills.map(skillTitle)).toEqual(["Alpha", "b", "Gamma"]);
    expect(skillTitle({ name: "n", title: "  " })).toBe("n");
    expect(skillLook("pptx").label).toBe("PPT");
    expect(skillLook("my-tool").label).toBe("my-tool");
  });
});

const file = (rel_path: string, is_dir = false): SkillFile => ({ name: rel_path.split("/").at(-1)!, path: `/s/${rel_path}`, rel_path, is_dir });
const shape = (nodes: readonly TreeNode[]): unknown[] => nodes.map((node) => (node.file ? node.name : { [node.name]: shape(node.children) }));

describe("the file tree", () => {
  it("puts folders first, sorts each level by name and makes each folder once", () => {
    const files = [file("SKILL.md"), file("scripts/run.sh"), file("references/b.md"), file("references", true), file("references/a.md"), file("scripts/lib/x.py")];
    const tree = buildTree(files);
    expect(shape(tree)).toEqual([{ references: ["a.md", "b.md"] }, { scripts: [{ lib: ["x.py"] }, "run.sh"] }, "SKILL.md"]);
    expect(tree[0]?.path).toBe("/s/references");
  });

  it("preselects skill.md in any case, else the first file, never a folder", () => {
    expect(preselectedFile([file("docs", true), file("a.txt"), file("skill.MD")])?.rel_path).toBe("skill.MD");
    expect(preselectedFile([file("docs", true), file("a.txt")])?.rel_path).toBe("a.txt");
    expect(preselectedFile([file("docs", true)])).toBeUndefined();
  });
});
