import { Pencil, Trash2 } from "lucide-react";
import { Button } from "../shared/Button";
import { cn } from "../shared/cn";

/** The small "编辑" button at the foot of an administration card. */
export function EditButton({ onClick }: { onClick: () => void }) {
  return (
    <Button size="sm" variant="ghost" onClick={onClick}>
      <Pencil aria-hidden size={12} /> 编辑
    </Button>
  );
}

/** The small red "删除" button at the foot of an administration card. */
export function DeleteButton({ onClick, className }: { onClick: () => void; className?: string }) {
  return (
    <Button size="sm" variant="ghost" className={cn("text-red-600 hover:text-red-700", className)} onClick={onClick}>
      <Trash2 aria-hidden size={12} /> 删除
    </Button>
  );
}
