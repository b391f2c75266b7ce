import { useWorkStore, workStore } from "../../stores/workStore";
import { DialogPlaceholder } from "./DialogPlaceholder";

export default function CreateProjectDialog() {
  const open = useWorkStore((s) => s.createOpen);
  return <DialogPlaceholder open={open} title="新建项目" onClose={() => workStore.setCreateOpen(false)} />;
}
