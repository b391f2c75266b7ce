import { Button } from "../../shared/Button";
import { appStore, useAppStore } from "../../stores/appStore";
import { ViewPlaceholder } from "./ViewPlaceholder";

export default function AdminPanel() {
  const page = useAppStore((s) => s.adminMenu);
  return (
    <ViewPlaceholder title="系统管理" detail={page}>
      <Button size="sm" onClick={() => appStore.closeAdmin()}>
        返回
      </Button>
    </ViewPlaceholder>
  );
}
