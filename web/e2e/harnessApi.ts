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
  /** A drop-down choice inside the dialog's body, beside its field. */
  select?: HarnessSelectProps;
}

/** The Switch's state to start from; the harness names it "自动保存" and records changes in `switchChanges`. */
export interface HarnessSwitchProps {
  checked: boolean;
  disabled?: boolean;
  busy?: boolean;
}

type ThemeMode = "light" | "dark" | "system";

export interface HarnessApi {
  renderSelect(props: HarnessSelectProps): void;
  chosen: string[];
  renderDialog(props: HarnessDialogProps): void;
  /** Every open change the dialog reported. */
  dialogChanges: boolean[];
  renderSwitch(props: HarnessSwitchProps): void;
  /** Every change the switch reported. */
  switchChanges: boolean[];
  initTheme(): void;
  getThemeMode(): ThemeMode;
  setThemeMode(mode: ThemeMode): void;
}

declare global {
  interface Window {
    harness: HarnessApi;
  }
}
