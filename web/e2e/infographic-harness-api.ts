// What the infographic harness page (e2e/harness/infographic-harness.html) offers the tests.

export interface InfographicMount {
  path: string;
  workbench?: boolean;
  source?: string;
  streaming?: boolean;
}

export interface InfographicHarness {
  mount(props: InfographicMount): void;
  unmount(): void;
  /** The file tab store's drafts, dirty paths and opened file. */
  tabs(): { drafts: Record<string, string>; dirtyPaths: Record<string, true>; activeTab: string | null; showTree: boolean; treeRefreshVersion: number };
}

declare global {
  interface Window {
    infographicHarness: InfographicHarness;
  }
}
