import { useCallback, useEffect, useRef, useState } from "react";
import { apiClient } from "../../api";
import { errorMessage } from "../errorText";
import { foldSignIn, IDLE, type SignIn } from "./signIn";

const SIGN_IN_NAME = "微信账号";
const REPORT_AFTER_MS = 800;

/** The sign-in and its event source, closed on every end, on a restart and when the dialog goes. */
export function useWechatSignIn(onAdded: (notice: string) => void) {
  const [signIn, setSignIn] = useState<SignIn>(IDLE);
  const source = useRef<EventSource | null>(null);
  const timer = useRef<ReturnType<typeof setTimeout>>();
  const state = useRef<SignIn>(IDLE);
  const addedRef = useRef(onAdded);
  addedRef.current = onAdded;

  const apply = (next: SignIn) => {
    state.current = next;
    setSignIn(next);
  };
  const close = useCallback(() => {
    source.current?.close();
    source.current = null;
  }, []);

  const start = useCallback(() => {
    close();
    apply({ ...IDLE, state: "loading" });
    const opened = apiClient.channels.wechatLoginStream(SIGN_IN_NAME);
    source.current = opened;
    opened.onmessage = (message: MessageEvent<string>) => {
      const { next, ends, confirmed } = foldSignIn(state.current, message.data);
      if (ends) close();
      apply(next);
      if (!confirmed) return;
      apiClient.channels
        .create({
          name: confirmed.name || SIGN_IN_NAME,
          type: "wechat",
          config: { api_base_url: confirmed.baseurl, token: confirmed.bot_token, ilink_bot_id: confirmed.ilink_bot_id },
          enabled: true,
        })
        .then(
          () => (timer.current = setTimeout(() => addedRef.current("微信账号已添加"), REPORT_AFTER_MS)),
          (failure) => apply({ ...state.current, state: "error", error: errorMessage(failure) || "保存渠道账号失败" }),
        );
    };
    opened.onerror = () => {
      if (source.current !== opened) return;
      close();
      apply({ ...state.current, state: "error", error: "连接中断，请重试" });
    };
  }, [close]);

  const reset = useCallback(() => {
    close();
    clearTimeout(timer.current);
    apply(IDLE);
  }, [close]);

  useEffect(() => () => (close(), clearTimeout(timer.current)), [close]);
  return { signIn, start, reset };
}
