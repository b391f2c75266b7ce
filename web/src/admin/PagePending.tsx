import { useAppStore } from "../stores/appStore";
import { AdminPageHeader } from "./AdminPageHeader";

/** A page of the administration view that is not built yet: its header only. */
export default function PagePending() {
  const key = useAppStore((s) => s.adminMenu);
  return (
    <div data-admin-page-pending={key}>
      <AdminPageHeader title={key} description="此页面尚未提供" />
    </div>
  );
}
