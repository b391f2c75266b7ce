// Mounts the infographic view on its own, against the stand-in, so that browser tests can drive it.
import { createRoot } from "react-dom/client";
import "../../src/styles/index.css";
import { fileTabStore } from "../../src/stores/fileTabStore";
import { initTheme } from "../../src/theme/themeMode";
import { InfographicVisualization } from "../../src/viewers/infographic/InfographicVisualization";
import type { InfographicMount } from "../infographic-harness-api";

initTheme();
const root = createRoot(document.getElementById("root")!);
let mounts = 0;

window.infographicHarness = {
  mount: (props: InfographicMount) =>
    root.render(
      <div style={{ width: 760, height: props.workbench ? 560 : undefined, margin: "24px auto" }}>
        <InfographicVisualization key={++mounts} {...props} />
      </div>,
    ),
  unmount: () => root.render(<></>),
  tabs: () => {
    const { drafts, dirtyPaths, activeTab, showTree, treeRefreshVersion } = fileTabStore.getState();
    return { drafts, dirtyPaths, activeTab, showTree, treeRefreshVersion };
  },
};
