import { useWorkStore, workStore } from "../../stores/workStore";
import { DialogPlaceholder } from "./DialogPlaceholder";

export default function CreateRequirementDialog() {
  const open = useWorkStore((s) => s.createRequirementOpen);
  return <DialogPlaceholder open={open} title="新建需求" onClose={() => workStore.setCreateRequirementOpen(false)} />;
}
