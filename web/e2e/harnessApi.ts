// What the component harness page (e2e/harness) offers the tests on window.harness.

export interface HarnessOption {
  value: string;
  label: string;
  group?: string;
  disabled?: boolean;
}

/** The Select's properties, less its callback: the harness records choices in `chosen`. */
export interface HarnessSelectProps {
  value: string;
  options: HarnessOption[];
  "aria-label"?: string;
  placeholder?: string;
  disabled?: boolean;
  searchable?: boolean;
  searchPlaceholder?: string;
  searchAcrossGroups?: boolean;
  pageSize?: number;
}

export interface HarnessDialogProps {
  /** Refuse closing by a press outside the box. */
  refuseOutside?: boolean;
  description?: string;
}

type ThemeMode = "light" | "dark" | "system";

export interface HarnessApi {
  renderSelect(props: HarnessSelectProps): void;
  chosen: string[];
  renderDialog(props: HarnessDialogProps): void;
  /** Every open change the dialog reported. */
  dialogChanges: boolean[];
  initTheme(): void;
  getThemeMode(): ThemeMode;
  setThemeMode(mode: ThemeMode): void;
}

declare global {
  interface Window {
    harness: HarnessApi;
  }
}
