// Mounts shared controls on their own so that browser tests can drive them.
import { useState } from "react";
import { createRoot } from "react-dom/client";
import "../../src/styles/index.css";
import { Select, type SelectProps } from "../../src/shared/Select";
import { getThemeMode, initTheme, setThemeMode } from "../../src/theme/themeMode";

export type HarnessSelectProps = Omit<SelectProps, "onValueChange">;

declare global {
  interface Window {
    harness: {
      renderSelect(props: HarnessSelectProps): void;
      chosen: string[];
      initTheme: typeof initTheme;
      getThemeMode: typeof getThemeMode;
      setThemeMode: typeof setThemeMode;
    };
  }
}

function SelectHarness(props: HarnessSelectProps) {
  const [value, setValue] = useState(props.value);
  return (
    <div style={{ padding: 40, width: 260 }}>
      <Select
        {...props}
        value={value}
        onValueChange={(next) => {
          window.harness.chosen.push(next);
          setValue(next);
        }}
      />
    </div>
  );
}

const root = createRoot(document.getElementById("root")!);

window.harness = {
  renderSelect: (props) => root.render(<SelectHarness key={Math.random()} {...props} />),
  chosen: [],
  initTheme,
  getThemeMode,
  setThemeMode,
};
