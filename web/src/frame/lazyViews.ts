// The views the frame loads on first use.
import { lazy } from "react";

export const ChatArea = lazy(() => import("../chat/ChatArea"));
export const CodexEventPanel = lazy(() => import("../work/CodexEventPanel"));
export const Workbench = lazy(() => import("./views/Workbench"));
export const WechatViewer = lazy(() => import("../article/WechatViewer"));
export const AdminPanel = lazy(() => import("../admin/AdminPanel"));
export const CreateProjectDialog = lazy(() => import("../work/CreateProjectDialog"));
export const CreateRequirementDialog = lazy(() => import("../work/CreateRequirementDialog"));
