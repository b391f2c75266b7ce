// Mounts shared controls on their own so that browser tests can drive them.
import { useState } from "react";
import { createRoot } from "react-dom/client";
import "../../src/styles/index.css";
import { Button } from "../../src/shared/Button";
import { Dialog, DialogContent, DialogFooter, DialogHeader } from "../../src/shared/Dialog";
import { Select } from "../../src/shared/Select";
import { Switch } from "../../src/shared/Switch";
import { getThemeMode, initTheme, setThemeMode } from "../../src/theme/themeMode";
import type { HarnessDialogProps, HarnessSelectProps, HarnessSwitchProps } from "../harnessApi";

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

function DialogHarness({ refuseOutside = false, description, select }: HarnessDialogProps) {
  const [open, setOpen] = useState(false);
  const onOpenChange = (next: boolean) => {
    window.harness.dialogChanges.push(next);
    setOpen(next);
  };
  return (
    <div style={{ padding: 40 }}>
      <Button onClick={() => setOpen(true)}>打开</Button>
      <Dialog open={open} onOpenChange={onOpenChange}>
        <DialogContent
          {...(description === undefined ? { "aria-describedby": undefined } : {})}
          onPointerDownOutside={(event) => refuseOutside && event.preventDefault()}
        >
          <DialogHeader title="删除项目" description={description} />
          <div className="px-5 py-4 text-[13px]">
            <input aria-label="名称" />
            {select && <SelectHarness {...select} />}
          </div>
          <DialogFooter>
            <Button onClick={() => onOpenChange(false)}>取消</Button>
            <Button variant="primary">删除</Button>
          </DialogFooter>
        </DialogContent>
      </Dialog>
    </div>
  );
}

function SwitchHarness(props: HarnessSwitchProps) {
  const [checked, setChecked] = useState(props.checked);
  return (
    <div style={{ padding: 40 }}>
      <Switch
        {...props}
        aria-label="自动保存"
        checked={checked}
        onCheckedChange={(next) => {
          window.harness.switchChanges.push(next);
          setChecked(next);
        }}
      />
    </div>
  );
}

const root = createRoot(document.getElementById("root")!);
let renders = 0;

window.harness = {
  renderSelect: (props) => root.render(<SelectHarness key={++renders} {...props} />),
  chosen: [],
  renderDialog: (props) => root.render(<DialogHarness key={++renders} {...props} />),
  dialogChanges: [],
  renderSwitch: (props) => root.render(<SwitchHarness key={++renders} {...props} />),
  switchChanges: [],
  initTheme,
  getThemeMode,
  setThemeMode,
};
